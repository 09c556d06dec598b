/*
 * Builds the capsule twice from the same fields, as a scaled Bullet shape and as unscaled local
 * triangles, both taking the caps off the total height.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ShapeTriangles.h"

namespace engine {

namespace {

int AxisIndex(CapsuleCollider::Axis a) {
    const int i = static_cast<int>(a);
    // A value outside the enum falls back to Y, so indexing the scale stays in range.
    return i >= 0 && i <= 2 ? i : 1;
}

}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    const int axis = AxisIndex(direction);
    // The radius follows the larger of the two cross axes, the length the capsule's own axis.
    const float crossScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::abs(radius) * crossScale;
    // Bullet's length leaves out the caps: radius 0.5 and height 2 at scale 1 give 1. Too short a
    // capsule becomes a sphere.
    const float cylinder = std::max(0.0f, std::abs(height) * scale[axis] - 2.0f * r);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

void CapsuleCollider::AppendLocalTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const {
    const float r = std::abs(radius);
    // Half the straight part: 1 - 0.5 = 0.5 for the defaults.
    const float halfCylinder = std::max(0.0f, std::abs(height) * 0.5f - r);
    AppendCapsuleTriangles(verts, indices, center, r, halfCylinder, AxisIndex(direction));
}

}  // namespace engine
