/*
 * Copies a mesh into GPU buffers once and records its attribute layout in a vertex array, so that
 * drawing needs only Bind and the instance pointers. On the way it measures the vertices on the
 * CPU, and the scene renderer culls, picks shadow casters and chooses a shader variant from the
 * results.
 */
#include "engine/render/gl/GpuMesh.h"

#include <cstddef>

namespace engine::gl {

GpuMesh::GpuMesh(const MeshData& data)
    : vao_(MakeVertexArray()),
      vertices_(MakeBuffer()),
      indices_(MakeBuffer()),
      indexCount_(static_cast<GLsizei>(data.indices.size())),
      bounds_(BoundsOf(data)) {
    // An empty mesh has no front vertex to start from, so its half extent stays zero.
    if (!data.vertices.empty()) {
        glm::vec3 lo = data.vertices.front().position, hi = lo;
        for (const MeshVertex& v : data.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        // Only the size is kept, not the box's centre: x from -1 to 3 gives 2.
        halfExtent_ = 0.5f * (hi - lo);
    }
    // No indices, or a count that does not make whole triangles, means not faceted, which selects
    // the smooth shader variant.
    faceted_ = !data.indices.empty() && data.indices.size() % 3 == 0;
    for (size_t i = 0; faceted_ && i < data.indices.size(); i += 3) {
        const MeshVertex* corner[3];
        for (size_t c = 0; c < 3; ++c) {
            // Checked before the vertex is read: with 24 vertices, 24 is already out of range.
            if (data.indices[i + c] >= data.vertices.size()) {
                faceted_ = false;
                break;
            }
            corner[c] = &data.vertices[data.indices[i + c]];
        }
        if (!faceted_) break;
        // An exact comparison, because the faceted shader hands one corner's light to the whole
        // triangle. Positions and texture coordinates may differ.
        for (size_t c = 1; c < 3 && faceted_; ++c)
            faceted_ = corner[c]->normal == corner[0]->normal && corner[c]->color == corner[0]->color;
    }
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it has to be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(kVertexColor);
    glVertexAttribPointer(kVertexColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    // These slots step once per instance, not per vertex. Their pointers are left to
    // SceneRenderer::BindInstances, which sets them before each draw.
    for (const GLuint slot : {GLuint{kModel0}, GLuint{kModel0 + 1}, GLuint{kModel0 + 2}, GLuint{kColor}}) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
}

}  // namespace engine::gl
