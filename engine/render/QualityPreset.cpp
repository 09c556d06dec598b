/*
 * Maps a quality level to one of three fixed sets of renderer settings, ordered from cheapest to
 * best.
 */
#include "engine/render/QualityPreset.h"

#include <algorithm>
#include <array>

namespace engine {

const QualityPreset& QualityPresetFor(int level) {
    // Built on the first call and never changed, so the returned reference stays valid between
    // frames.
    static const std::array<QualityPreset, 3> presets{{
        {.renderScale = 0.75f,
         .msaaSamples = 0,
         .shadowMapSize = 0,
         .shadowDistance = 0.0f,
         .drawDistance = 140.0f,
         .farDetailBelow = 0.1f,
         .dropDetailBelow = 0.004f},
        {.renderScale = 1.0f,
         .msaaSamples = 0,
         .shadowMapSize = 1024,
         .shadowDistance = 40.0f,
         .drawDistance = 180.0f,
         .farDetailBelow = 0.075f,
         .dropDetailBelow = 0.0025f},
        {.renderScale = 1.0f,
         .msaaSamples = 4,
         .shadowMapSize = 2048,
         .softShadows = true,
         .shadowDistance = 70.0f,
         .drawDistance = 0.0f,
         .farDetailBelow = 0.04f,
         .dropDetailBelow = 0.0015f},
    }};
    // The clamp keeps the index inside the table: -1 gives preset 0 and 7 gives preset 2.
    return presets[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(presets.size()) - 1))];
}

}  // namespace engine
