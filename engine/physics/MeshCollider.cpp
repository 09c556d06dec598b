/*
 * Merges boxes, an optional flat grid and triangles set from code into one list, and builds a
 * Bullet triangle mesh from it. AppendLocalTriangles feeds both the world-space export and
 * CreateShape, so the two describe the same surface. SetTriangles only stores its data; a collider
 * already in the world keeps its old shape until it is refreshed.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {

namespace {

// Bullet's triangle shape borrows its mesh; this one owns it.
struct MeshHolder {
    std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>();
};

// MeshHolder must stay the first base: the mesh then exists before the Bullet shape builds its
// tree over it, and is destroyed after it.
class OwnedMeshShape : private MeshHolder, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshHolder{std::move(m)}, btBvhTriangleMeshShape(MeshHolder::mesh.get(), true) {}
};

}  // namespace

bool MeshCollider::SetTriangles(std::vector<glm::vec3> verts, std::vector<int> indices) {
    const bool badIndex = std::any_of(indices.begin(), indices.end(),
                                      [&](int i) { return i < 0 || static_cast<size_t>(i) >= verts.size(); });
    if (indices.size() % 3 != 0 || badIndex) {
        Log::Error("MeshCollider on " + object().Path() + ": triangle list has " +
                   std::to_string(indices.size()) + " indices for " + std::to_string(verts.size()) +
                   " vertices; ignored");
        return false;
    }
    // Replaced only after the checks pass, so a rejected list leaves the earlier triangles in
    // place.
    verts_ = std::move(verts);
    indices_ = std::move(indices);
    return true;
}

void MeshCollider::AppendLocalTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const {
    for (const MeshBox& box : boxes) {
        // Half extents, with the sign dropped: a size of (-2, 4, 6) gives (1, 2, 3).
        AppendBoxTriangles(verts, indices, center + box.center, glm::abs(box.size) * 0.5f, box.rotation);
    }
    if (gridSize.x > 0.0f && gridSize.y > 0.0f) {
        // At least one cell, which also keeps the divisions below away from zero.
        const int cells = std::max(1, gridCells);
        const int base = static_cast<int>(verts.size());
        for (int z = 0; z <= cells; ++z) {
            for (int x = 0; x <= cells; ++x) {
                // Runs from -0.5 to 0.5, centring the grid: 2 cells over a width of 10 put
                // vertices at x = -5, 0 and 5.
                const float fx = static_cast<float>(x) / static_cast<float>(cells) - 0.5f;
                const float fz = static_cast<float>(z) / static_cast<float>(cells) - 0.5f;
                verts.push_back(center + glm::vec3(fx * gridSize.x, 0.0f, fz * gridSize.y));
            }
        }
        // Rows hold one vertex more than cells, so with 2 cells at(1, 2) is base + 7.
        auto at = [&](int x, int z) { return base + z * (cells + 1) + x; };
        for (int z = 0; z < cells; ++z) {
            for (int x = 0; x < cells; ++x) {
                // Wound to face up.
                indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
                indices.insert(indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
            }
        }
    }
    // Stored indices count from zero within verts_, so they shift past whatever is already in the
    // list: after 9 grid vertices, index 2 becomes 11.
    const int base = static_cast<int>(verts.size());
    for (const glm::vec3& v : verts_) verts.push_back(center + v);
    for (int i : indices_) indices.push_back(base + i);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
    std::vector<glm::vec3> verts;
    std::vector<int> indices;
    AppendLocalTriangles(verts, indices);
    // On a null shape PhysicsWorld logs a warning and leaves the collider out of the simulation.
    if (indices.empty()) return nullptr;
    // The Bullet object already stands at the center offset.
    for (glm::vec3& v : verts) v = (v - center) * scale;
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        mesh->addTriangle(physics_detail::ToBt(verts[static_cast<size_t>(indices[i])]),
                          physics_detail::ToBt(verts[static_cast<size_t>(indices[i + 1])]),
                          physics_detail::ToBt(verts[static_cast<size_t>(indices[i + 2])]));
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
