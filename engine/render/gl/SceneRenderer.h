#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SceneView.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/TextureCache.h"

namespace engine::gl {

/// The 3D pass: one lit shader with a directional light, ambient and distance fog. Meshes are grouped
/// by shape and texture and each group is one instanced draw call.
class SceneRenderer {
public:
    /// Needs a current GL context; fails when the shaders do not build.
    static Result<std::unique_ptr<SceneRenderer>> Create();

    /// Clears to the background and draws the view's meshes. Sorts `view.meshes` in place.
    void Draw(SceneView& view, TextureCache& textures, int width, int height);
    /// Draw calls issued by the last Draw.
    int lastDrawCalls() const { return drawCalls_; }

private:
    SceneRenderer() = default;
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };

    ShaderProgram program_;
    std::vector<std::optional<GpuMesh>> meshes_;
    GlBuffer instanceBuffer_;
    std::vector<Instance> instances_;
    GLint uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uFogColor_ = -1,
          uFogRange_ = -1, uCamera_ = -1, uTexture_ = -1;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
