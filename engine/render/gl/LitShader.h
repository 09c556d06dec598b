#pragma once

#include <memory>

#include "engine/core/Result.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

/// How the lit shader reads the sun's shadow map: not at all, one filtered tap, or four.
enum class ShadowFilter { None = 0, Hard = 1, Soft = 2 };
inline constexpr int kShadowFilters = 3;

/// The lit mesh shader in one of its variants: with or without the material's texture (a plain colour
/// costs no texture fetch per pixel), for a faceted mesh (each triangle lit alike all over, its light
/// not interpolated) or a smooth one, and with the sun's shadow map read as `ShadowFilter` says.
struct LitShader {
    /// Needs a current GL context; fails with the variant's name and the driver's log.
    static Result<LitShader> Build(bool textured, bool faceted, ShadowFilter shadows);

    ShaderProgram program;
    GLint viewProj = -1, lightDir = -1, lightColor = -1, skyAmbient = -1, groundAmbient = -1, fogColor = -1,
          fogRamp = -1, depth = -1, texture = -1, shadowMatrix = -1, shadowOffset = -1, shadowMap = -1,
          shadowFade = -1;
};

/// The shader that writes only depth, for the shadow map.
Result<ShaderProgram> BuildDepthShader();

/// Texture units the lit shader samples.
inline constexpr GLint kMainTextureUnit = 0;
inline constexpr GLint kShadowMapUnit = 1;

}  // namespace engine::gl
