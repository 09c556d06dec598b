#pragma once

#include "engine/render/Frustum.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/gl/GlObject.h"

namespace engine::gl {

/// Vertex attribute slots shared by the mesh and the per-instance data.
enum AttributeSlot : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kModel0 = 3,  // the model matrix's top three rows: 3..5 (the fourth is always 0, 0, 0, 1)
    kColor = 7,
    kVertexColor = 8,
};

/// One mesh's vertices and indices on the GPU, with a vertex array whose instance attributes are
/// pointed at the frame's instance buffer before each batch.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    void Bind() const { glBindVertexArray(vao_.id()); }
    GLsizei indexCount() const { return indexCount_; }
    /// Where the vertices lie, in the mesh's own axes.
    const BoundingSphere& bounds() const { return bounds_; }
    /// Half the size of the box round the vertices, in the mesh's own axes.
    const glm::vec3& halfExtent() const { return halfExtent_; }
    /// Every triangle's corners share one normal and one colour, so each face lights alike all over.
    bool faceted() const { return faceted_; }

private:
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
    BoundingSphere bounds_;
    glm::vec3 halfExtent_{0.0f};
    bool faceted_ = false;
};

}  // namespace engine::gl
