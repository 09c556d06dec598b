#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The shared random generator. Integer ranges exclude their upper end, float ranges include both.
class Random {
public:
    static void Seed(uint32_t seed);
    /// [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    /// [min, max], both ends reachable.
    static float Range(float min, float max);
    /// [0, 1], both ends reachable.
    static float Value();

private:
    static std::mt19937& Engine();
};

}  // namespace engine
