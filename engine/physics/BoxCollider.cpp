/*
 * Halves the box's full size into the half extents from which both the Bullet shape and the
 * triangles are built; only the shape takes the scale.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    // Mirrored scales give the same box: size 2 at scale -3 has half extent 3.
    const glm::vec3 half = glm::abs(size * scale) * 0.5f;
    return std::make_unique<btBoxShape>(physics_detail::ToBt(half));
}

void BoxCollider::AppendLocalTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const {
    AppendBoxTriangles(verts, indices, center, glm::abs(size) * 0.5f);
}

}  // namespace engine
