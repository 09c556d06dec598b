#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"

namespace engine {

/// One box of a mesh collider's scene form.
struct MeshBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    template <class B>
    static void Describe(B& b) {
        b.Field("center", &MeshBox::center)
            .Field("size", &MeshBox::size)
            .Field("rotation", &MeshBox::rotation);
    }
};

/// Static level geometry made of triangles: set in code with SetTriangles, or in a scene as a list of
/// boxes and / or a flat grid on the object's x-z plane. It never moves with forces; under a body it
/// follows the body's placement without pushing.
class MeshCollider : public Collider {
    EC_COMPONENT(MeshCollider)
public:
    template <class B>
    static void Describe(B& b) {
        DescribeBase(b);
        b.Field("boxes", &MeshCollider::boxes)
            .Field("gridSize", &MeshCollider::gridSize)
            .Field("gridCells", &MeshCollider::gridCells);
    }

    std::vector<MeshBox> boxes;
    /// Width (x) and depth (z) of a flat grid through the center offset; 0 for none.
    glm::vec2 gridSize{0.0f};
    /// Cells along each side of the grid.
    int gridCells = 1;

    /// Triangles in the object's own space (three indices per triangle), in addition to the scene form.
    /// Call Refresh() afterwards if the collider is already in the world. False (and nothing kept) when
    /// an index is out of range or the count is not a multiple of three.
    bool SetTriangles(std::vector<glm::vec3> verts, std::vector<int> indices);

    bool staticOnly() const override { return true; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    void AppendLocalTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const override;

private:
    std::vector<glm::vec3> verts_;
    std::vector<int> indices_;
};

}  // namespace engine
