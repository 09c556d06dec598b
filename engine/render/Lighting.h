#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct LightSettings;

/// The scene's sun (shining along its object's forward axis), its ambient light and its distance fog.
/// A scene without one is lit by the defaults of LightSettings.
class Lighting : public Component {
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("color", &Lighting::color)
            .Field("intensity", &Lighting::intensity)
            .Field("ambient", &Lighting::ambient)
            .Field("fog", &Lighting::fog)
            .Field("fogColor", &Lighting::fogColor)
            .Field("fogStart", &Lighting::fogStart)
            .Field("fogEnd", &Lighting::fogEnd);
    }

    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.38f, 0.42f};
    bool fog = true;
    glm::vec3 fogColor{0.53f, 0.74f, 0.92f};
    float fogStart = 60.0f;
    float fogEnd = 250.0f;

    void Apply(LightSettings& out) const;
};

}  // namespace engine
