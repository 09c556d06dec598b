/*
 * Holds a capsule's radius, height and axis, lists them by name after the base's own fields, and
 * overrides the hooks that turn them into a shape and triangles.
 */
#pragma once

#include "engine/core/EnumNames.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule of total `height` (caps included) along one of the object's axes.
class CapsuleCollider : public Collider {
    EC_COMPONENT(CapsuleCollider)
public:
    // The numbers index a vector's components when the scale along the axis is picked, so they
    // must stay 0 to 2.
    enum class Axis { X = 0, Y = 1, Z = 2 };

    template <class B>
    static void Describe(B& b) {
        DescribeBase(b);
        b.Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }

    float radius = 0.5f;
    // At twice the radius or less no straight part is left.
    float height = 2.0f;
    Axis direction = Axis::Y;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    void AppendLocalTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const override;
};
EC_ENUM_NAMES(CapsuleCollider::Axis, {"x", CapsuleCollider::Axis::X}, {"y", CapsuleCollider::Axis::Y},
              {"z", CapsuleCollider::Axis::Z})

}  // namespace engine
