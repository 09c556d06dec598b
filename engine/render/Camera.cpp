/*
 * Gives a camera its view and projection matrices and converts points between world, viewport
 * (0..1) and pixel coordinates, both ways. The conversions share PixelSize for the aspect ratio
 * and take fieldOfView as the vertical angle in degrees. Enabled cameras join the world's
 * CameraSet, from which Active picks the one to use.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/CameraSet.h"

namespace engine {

glm::ivec2 Camera::PixelSize() const {
    // An override counts only with both sides positive; the fallback sides of 1 keep aspect from
    // dividing by zero.
    if (viewportSize.x > 0 && viewportSize.y > 0) return viewportSize;
    const Screen& s = world().screen();
    return {s.width > 0 ? s.width : 1, s.height > 0 ? s.height : 1};
}

float Camera::aspect() const {
    const glm::ivec2 size = PixelSize();
    return static_cast<float>(size.x) / static_cast<float>(size.y);
}

glm::mat4 Camera::ViewMatrix() const {
    // Left-handed view: x right, y up, z forward into the screen.
    const Transform& t = transform();
    const glm::mat3 r = glm::mat3_cast(t.rotation());
    const glm::vec3 p = t.position();
    glm::mat4 view(1.0f);
    // The columns of r are the camera's axes in world space; writing them as rows transposes the
    // rotation, which inverts it. The transform's scale plays no part.
    for (int i = 0; i < 3; ++i) {
        view[0][i] = r[i][0];
        view[1][i] = r[i][1];
        view[2][i] = r[i][2];
    }
    view[3] = glm::vec4(-glm::dot(r[0], p), -glm::dot(r[1], p), -glm::dot(r[2], p), 1.0f);
    return view;
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Left-handed to match ViewMatrix, with depth mapped to OpenGL's -1..1.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Points behind the camera mirror through the centre, as projection does; z tells them apart.
    const float z = local.z;
    // Keeps the divisions finite on the camera's own plane while preserving the sign. With a 90
    // degree field of view, local y 1 at z 2 gives 0.75, and at z -2 gives 0.25.
    const float safeZ = std::abs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z;
    const float x = local.x / (safeZ * tanHalf * aspect());
    const float y = local.y / (safeZ * tanHalf);
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, z};
}

// Pixels count from the bottom left, since viewport y grows upwards; z stays the distance along
// the camera's forward axis.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::ivec2 size = PixelSize();
    return {v.x * static_cast<float>(size.x), v.y * static_cast<float>(size.y), v.z};
}

// Inverse of WorldToViewportPoint at depth 1: (0.5, 0.5) gives the forward axis. The ray starts at
// the camera's position, not at the near plane.
Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect(),
                          (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    const Transform& t = transform();
    return {t.position(), glm::normalize(t.rotation() * local)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixels) const {
    const glm::ivec2 size = PixelSize();
    return ViewportPointToRay({pixels.x / static_cast<float>(size.x), pixels.y / static_cast<float>(size.y)});
}

Camera* Camera::Active(World& world) {
    const CameraSet* set = world.Get<CameraSet>();
    if (!set) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : set->items()) {
        // The strict comparison leaves a tie with the camera met first; an empty set yields null.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

void Camera::OnEnable() {
    CameraSet::Join(world(), this);
}

void Camera::OnDisable() {
    CameraSet::Leave(world(), this);
}

}  // namespace engine
