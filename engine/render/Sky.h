#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/SceneView.h"

namespace engine {

/// The scene's sky: a gradient from the horizon up to the zenith, and the sun's disc where the scene's
/// Lighting shines from. Give the Lighting's fog the horizon's colour, so far things fade into the sky.
class Sky : public Component {
    EC_COMPONENT(Sky)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("zenith", &Sky::zenith)
            .Field("horizon", &Sky::horizon)
            .Field("sunColor", &Sky::sunColor)
            .Field("sunSize", &Sky::sunSize);
    }

    glm::vec3 zenith = SkySettings{}.zenith;
    glm::vec3 horizon = SkySettings{}.horizon;
    glm::vec3 sunColor = SkySettings{}.sunColor;
    float sunSize = SkySettings{}.sunSize;

    void Apply(SkySettings& out) const;
};

}  // namespace engine
