#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

/// A perspective camera looking along its object's forward axis. The viewport is the whole screen
/// (world.screen()) unless set. The active camera is the enabled one with the highest depth.
class Camera : public Component {
    EC_COMPONENT(Camera)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClip", &Camera::nearClip)
            .Field("farClip", &Camera::farClip)
            .Field("depth", &Camera::depth)
            .Field("background", &Camera::background);
    }

    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    glm::vec4 background{0.53f, 0.74f, 0.92f, 1.0f};

    /// Viewport size in pixels; 0 means the screen's.
    glm::ivec2 viewportSize{0, 0};
    glm::ivec2 PixelSize() const;
    float aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    /// x, y in 0..1 across the view (origin bottom-left), z the depth in world units along forward
    /// (negative behind the camera).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// Pixels, origin bottom-left; z as above.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(const glm::vec2& pixels) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    /// The camera the scene is seen through, or null.
    static Camera* Active(World& world);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
