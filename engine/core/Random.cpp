#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{20261223u};
    return engine;
}

void Random::Seed(uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Own mapping instead of std::uniform_int_distribution, so a seed gives the same days everywhere.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    const uint64_t draw = (static_cast<uint64_t>(Engine()()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(Engine()()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float min, float max) {
    const float t = Value();
    const float v = min + (max - min) * t;
    // Guard the ends against rounding so both stay reachable and nothing falls outside.
    if (t >= 1.0f) return max;
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

}  // namespace engine
