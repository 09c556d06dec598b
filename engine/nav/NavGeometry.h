#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// World-space triangle soup the navigation mesh is baked from. Walkable triangles become floor where
/// their slope allows; the others only block (walls, buildings, props).
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;       ///< three per triangle, into vertices
    std::vector<uint8_t> walkable;  ///< one per triangle: 1 walkable surface, 0 obstacle

    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }

    /// Appends triangles given in the same layout (indices relative to `verts`).
    void Append(const std::vector<glm::vec3>& verts, const std::vector<int>& tris, bool isWalkable);
    /// Appends an axis-aligned box (12 triangles, outward faces).
    void AppendBox(const glm::vec3& center, const glm::vec3& halfExtents, bool isWalkable);
};

}  // namespace engine
