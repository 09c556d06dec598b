#pragma once

#include <cmath>
#include <string>

namespace engine {

/// Nearest integer; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
inline int RoundToInt(float value) {
    const float floor = std::floor(value);
    const float diff = value - floor;
    float result = floor;
    if (diff > 0.5f) {
        result = floor + 1.0f;
    } else if (diff == 0.5f) {
        result = std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
    }
    return static_cast<int>(result);
}

inline float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

/// lerp(a, b, t) with t clamped to 0..1 first.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

/// Decimal text of an integer: no grouping, "-" when negative.
inline std::string DecimalText(long long value) {
    return std::to_string(value);
}

}  // namespace engine
