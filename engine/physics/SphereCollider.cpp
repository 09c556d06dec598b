/*
 * Gives Bullet a sphere scaled here and the triangle list an unscaled one, drawn as a capsule with
 * no cylinder; both take the radius as absolute, so its sign does not matter.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ShapeTriangles.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    const float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::abs(radius) * s);
}

void SphereCollider::AppendLocalTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const {
    AppendCapsuleTriangles(verts, indices, center, std::abs(radius), 0.0f);
}

}  // namespace engine
