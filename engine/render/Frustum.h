#pragma once

#include <glm/glm.hpp>

namespace engine {

/// The six planes of what a camera sees, from its view-projection matrix; for dropping meshes that lie
/// wholly outside the view before they cost the renderer anything.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    /// False only when the sphere lies wholly outside: a mesh that might show is always kept.
    bool MaySee(const glm::vec3& centre, float radius) const;
    /// Normalised, each facing inward: left, right, bottom, top, near, far.
    const glm::vec4 (&planes() const)[6] { return planes_; }

private:
    glm::vec4 planes_[6];
};

/// The smallest sphere round its centre that holds every point, for a mesh's bounds in its own axes.
struct BoundingSphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;

    /// The sphere after a placement: the centre moved, the radius grown by the largest scale.
    BoundingSphere Transformed(const glm::mat4& model) const;
};

}  // namespace engine
