#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/SceneView.h"

namespace engine {

/// The scene's sun (shining along its object's forward axis), its ambient light and its distance fog
/// (under a Sky, in the sky's horizon colour).
/// A scene without one is lit by the defaults of LightSettings.
class Lighting : public Component {
    EC_COMPONENT(Lighting)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("color", &Lighting::color)
            .Field("intensity", &Lighting::intensity)
            .Field("ambient", &Lighting::ambient)
            .Field("groundAmbient", &Lighting::groundAmbient)
            .Field("fog", &Lighting::fog)
            .Field("fogColor", &Lighting::fogColor)
            .Field("fogStart", &Lighting::fogStart)
            .Field("fogEnd", &Lighting::fogEnd);
    }

    // A scene without its own values looks as a view without any Lighting does.
    glm::vec3 color = LightSettings{}.color;
    float intensity = LightSettings{}.intensity;
    /// Light from the sky above and from the ground below; a face between them gets a blend.
    glm::vec3 ambient = LightSettings{}.ambient;
    glm::vec3 groundAmbient = LightSettings{}.groundAmbient;
    bool fog = LightSettings{}.fog;
    glm::vec3 fogColor = LightSettings{}.fogColor;
    float fogStart = LightSettings{}.fogStart;
    float fogEnd = LightSettings{}.fogEnd;

    void Apply(LightSettings& out) const;
};

}  // namespace engine
