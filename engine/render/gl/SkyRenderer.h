#pragma once

#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/render/SceneView.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

/// The sky pass: one triangle over the whole view at the far plane, shaded by the direction each pixel
/// looks in. Drawn after the opaque meshes with the depth test on, so it only shades what they leave.
class SkyRenderer {
public:
    /// Needs a current GL context. The shader is built at the first draw, so a start whose first
    /// frames have no sky (the splash) compiles nothing for it.
    static Result<std::unique_ptr<SkyRenderer>> Create();
    void Draw(const SceneView& view);

private:
    SkyRenderer() = default;
    /// False when the shader does not build (said once).
    bool Ready();
    bool tried_ = false;
    ShaderProgram program_;
    GlVertexArray vao_;
    GLint uInverseViewProj_ = -1, uCamera_ = -1, uZenith_ = -1, uHorizon_ = -1, uSunDir_ = -1,
          uSunColor_ = -1, uSunCos_ = -1;
};

}  // namespace engine::gl
