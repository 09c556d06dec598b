/*
 * Culls meshes by their bounding spheres: BoundsOf wraps a mesh in its own axes, Transformed
 * carries that sphere through a placement, and MaySee tests the result against six planes taken
 * from a view-projection matrix. Spheres must be given in the space that matrix maps from.
 */
#include "engine/render/Frustum.h"

#include <algorithm>

#include "engine/render/PrimitiveMesh.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others (clip space -w..w).
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1,
                                 row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(glm::vec3(planes[i]));
        // Dividing the offset along with the normal makes the plane equation give a true distance,
        // which MaySee compares with the radius. A normal of zero length is left undivided.
        planes_[i] = length > 0.0f ? planes[i] / length : planes[i];
    }
}

bool Frustum::MaySee(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

BoundingSphere BoundsOf(const MeshData& mesh) {
    // An empty mesh gets radius 0 at the origin.
    if (mesh.vertices.empty()) return {};
    glm::vec3 lo(mesh.vertices[0].position), hi(lo);
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    BoundingSphere s{(lo + hi) * 0.5f, 0.0f};
    for (const MeshVertex& v : mesh.vertices)
        s.radius = std::max(s.radius, glm::length(v.position - s.centre));
    return s;
}

BoundingSphere BoundingSphere::Transformed(const glm::mat4& model) const {
    // Scales of 1, 2 and 3 turn radius 2 into 6.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4(centre, 1.0f)), radius * scale};
}

}  // namespace engine
