#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` around the center offset, in the object's axes.
class BoxCollider : public Collider {
    EC_COMPONENT(BoxCollider)
public:
    template <class B>
    static void Describe(B& b) {
        DescribeBase(b);
        b.Field("size", &BoxCollider::size);
    }

    glm::vec3 size{1.0f};

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    void AppendLocalTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const override;
};

}  // namespace engine
