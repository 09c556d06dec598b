#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere around the center offset; a scaled object scales it by its largest axis.
class SphereCollider : public Collider {
    EC_COMPONENT(SphereCollider)
public:
    template <class B>
    static void Describe(B& b) {
        DescribeBase(b);
        b.Field("radius", &SphereCollider::radius);
    }

    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    void AppendLocalTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const override;
};

}  // namespace engine
