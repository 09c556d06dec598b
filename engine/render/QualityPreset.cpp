#include "engine/render/QualityPreset.h"

#include <algorithm>
#include <array>

namespace engine {

const QualityPreset& QualityPresetFor(int level) {
    static const std::array<QualityPreset, 3> presets{{
        {.renderScale = 0.75f, .msaaSamples = 0, .shadows = false},
        {.renderScale = 1.0f, .msaaSamples = 2, .shadows = false},
        {.renderScale = 1.0f, .msaaSamples = 4, .shadows = true},
    }};
    return presets[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(presets.size()) - 1))];
}

}  // namespace engine
