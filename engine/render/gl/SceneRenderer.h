#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/SceneView.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/SkyRenderer.h"
#include "engine/render/gl/TextureCache.h"

namespace engine::gl {

/// The 3D pass: one lit shader with a directional light, ambient and distance fog. Meshes are grouped
/// by mesh and texture and each group is one instanced draw call. The sky fills what the opaque meshes
/// leave, before the see-through ones are blended over it.
class SceneRenderer {
public:
    /// The vertices of a model's mesh by id; null when there is none.
    using MeshSource = std::function<const MeshData*(MeshId id)>;

    /// Needs a current GL context; fails when the shaders do not build.
    static Result<std::unique_ptr<SceneRenderer>> Create();

    /// Clears to the background and draws the view's meshes. Sorts `view.meshes` in place and drops those
    /// wholly outside the view.
    void Draw(SceneView& view, TextureCache& textures, int width, int height);
    void SetMeshSource(MeshSource source) { source_ = std::move(source); }
    /// Draw calls issued by the last Draw.
    int lastDrawCalls() const { return drawCalls_; }
    /// Triangles sent by the last Draw (before the GPU drops those facing away).
    long lastTriangles() const { return triangles_; }

private:
    SceneRenderer() = default;
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };

    /// The GPU copy of a mesh, uploaded on first use; null for an id nothing knows.
    const GpuMesh* Mesh(MeshId id);

    void UseMeshProgram(const SceneView& view);

    ShaderProgram program_;
    std::unique_ptr<SkyRenderer> sky_;
    MeshSource source_;
    // A failed lookup stays as an empty slot so it is looked for once.
    std::unordered_map<MeshId, std::optional<GpuMesh>> meshes_;
    GlBuffer instanceBuffer_;
    std::vector<Instance> instances_;
    /// A run of view.meshes with one mesh and texture: one draw call.
    struct Group {
        size_t first, last;
        float radius;  ///< the largest instance's bounding radius, world units
        bool seeThrough;
    };
    std::vector<Group> groups_;
    GLint uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uFogColor_ = -1,
          uFogRange_ = -1, uCamera_ = -1, uTexture_ = -1;
    int drawCalls_ = 0;
    long triangles_ = 0;
};

}  // namespace engine::gl
