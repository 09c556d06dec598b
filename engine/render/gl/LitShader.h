#pragma once

#include <memory>

#include "engine/core/Result.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

/// The lit mesh shader in one of its variants: with or without the material's texture (a plain colour
/// costs no texture fetch per pixel) and with or without the sun's shadow map.
struct LitShader {
    /// Needs a current GL context; fails with the variant's name and the driver's log.
    static Result<LitShader> Build(bool textured, bool shadowed);

    ShaderProgram program;
    GLint viewProj = -1, lightDir = -1, lightColor = -1, skyAmbient = -1, groundAmbient = -1, fogColor = -1,
          fogRange = -1, camera = -1, texture = -1, shadowMatrix = -1, shadowOffset = -1, shadowMap = -1,
          shadowFade = -1;
};

/// The shader that writes only depth, for the shadow map.
Result<ShaderProgram> BuildDepthShader();

/// Texture units the lit shader samples.
inline constexpr GLint kMainTextureUnit = 0;
inline constexpr GLint kShadowMapUnit = 1;

}  // namespace engine::gl
