#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Where the sun's shadow map lies this frame: an orthographic view along the light that holds the part
/// of the camera's view nearer than a distance.
struct ShadowFit {
    glm::mat4 viewProjection{1.0f};  ///< world to the map's clip space (x, y, z in -1..1)
    float texelSize = 0.0f;          ///< one texel of the map, metres
};

/// Fits the map round the bounding sphere of the camera's view from its near plane out to `distance`
/// (or its far plane, if nearer). The sphere's size depends only on the projection, so the map keeps its
/// scale as the camera turns; its centre moves in whole texels, so shadow edges stay put as it moves.
/// `reach` extends the map towards the sun, for casters outside the view whose shadows fall in it.
/// `lightDirection` is where the light travels; it need not be normalized, but must not be zero.
/// With `snapTexels` above one the map moves only in steps of that many texels, across the light and
/// along it, and is that much larger so the view still fits: between steps the map is the very same,
/// so what it holds of things that stand still can be kept.
ShadowFit FitShadow(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& lightDirection,
                    float distance, int mapSize, float reach, int snapTexels = 1);

}  // namespace engine
