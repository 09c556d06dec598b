#include "engine/nav/NavGeometry.h"

namespace engine {

void NavGeometry::Append(const std::vector<glm::vec3>& verts, const std::vector<int>& tris, bool isWalkable) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    // No exact reserve here: a scene appends a hundred colliders one by one, and growing to the exact
    // size each time copied every index so far on every append.
    for (int i : tris) indices.push_back(base + i);
    walkable.resize(indices.size() / 3, isWalkable ? 1 : 0);
}

void NavGeometry::AppendBox(const glm::vec3& c, const glm::vec3& h, bool isWalkable) {
    std::vector<glm::vec3> v;
    v.reserve(8);
    for (int i = 0; i < 8; ++i) {
        v.push_back(c + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    }
    // Winding only matters for the slope test on walkable faces: Recast takes counter-clockwise seen
    // from above (y up) as facing up.
    static const std::vector<int> kTris = {
        2, 6, 7, 2, 7, 3,  // top (+y)
        0, 1, 5, 0, 5, 4,  // bottom (-y)
        0, 2, 3, 0, 3, 1,  // -z
        4, 5, 7, 4, 7, 6,  // +z
        0, 4, 6, 0, 6, 2,  // -x
        1, 3, 7, 1, 7, 5,  // +x
    };
    Append(v, kTris, isWalkable);
}

}  // namespace engine
