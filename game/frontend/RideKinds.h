#pragma once

#include <array>

namespace game::ride {

/// The garage's ride kinds, numbered 1 to 5 (also their menu camera views), and the rides 1 to 13
/// each holds, in order.
struct Kind {
    int first;
    int last;
};
inline constexpr int kRides = 13;
inline constexpr int kKinds = 5;
inline constexpr std::array<Kind, kKinds> kKindRides{{
    {1, 2},    // bicycles
    {3, 5},    // motorbikes
    {6, 9},    // cars
    {10, 11},  // vans
    {12, 13},  // volocopters
}};

/// The kind (1 to 5) ride n belongs to, or 0 outside 1 to 13.
constexpr int KindOf(int n) {
    for (int k = 0; k < kKinds; ++k) {
        if (n >= kKindRides[k].first && n <= kKindRides[k].last) return k + 1;
    }
    return 0;
}

}  // namespace game::ride
