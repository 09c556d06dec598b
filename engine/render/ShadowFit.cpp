#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// The eight corners of the view between its near plane and `distance` along the view's depth, world.
std::array<glm::vec3, 8> SliceCorners(const glm::mat4& view, const glm::mat4& projection, float distance) {
    const glm::mat4 inverse = glm::inverse(projection * view);
    const glm::vec3 eye = glm::vec3(glm::inverse(view)[3]);
    const glm::vec3 forward = glm::normalize(glm::vec3(glm::inverse(view) * glm::vec4(0, 0, 1, 0)));
    std::array<glm::vec3, 8> corners{};
    for (int i = 0; i < 4; ++i) {
        const float x = (i & 1) ? 1.0f : -1.0f, y = (i & 2) ? 1.0f : -1.0f;
        const glm::vec4 n = inverse * glm::vec4(x, y, -1.0f, 1.0f);
        const glm::vec4 f = inverse * glm::vec4(x, y, 1.0f, 1.0f);
        const glm::vec3 nearCorner = glm::vec3(n) / n.w, farCorner = glm::vec3(f) / f.w;
        // Along a corner's edge the depth grows linearly, so the cut at `distance` is a blend.
        const float nearDepth = glm::dot(nearCorner - eye, forward),
                    farDepth = glm::dot(farCorner - eye, forward);
        const float t = farDepth > nearDepth
                            ? std::clamp((distance - nearDepth) / (farDepth - nearDepth), 0.0f, 1.0f)
                            : 1.0f;
        corners[static_cast<size_t>(i)] = nearCorner;
        corners[static_cast<size_t>(i) + 4] = glm::mix(nearCorner, farCorner, t);
    }
    return corners;
}

}  // namespace

ShadowFit FitShadow(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& lightDirection,
                    float distance, int mapSize, float reach, int snapTexels) {
    const std::array<glm::vec3, 8> corners = SliceCorners(view, projection, distance);
    // The sphere round the slice: its centre is the corners' mean, and the radius is rounded up to a
    // tenth of a metre so rounding errors do not make it breathe from frame to frame.
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius * 10.0f) / 10.0f;

    const glm::vec3 dir = glm::normalize(lightDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The map's axes, fixed for a given light: texel snapping is done in them.
    const glm::mat4 axes = glm::lookAt(glm::vec3(0.0f), dir, up);
    const int size = std::max(mapSize, 1);
    glm::vec3 local = glm::vec3(axes * glm::vec4(centre, 1.0f));
    float half = radius, texel = 2.0f * radius / static_cast<float>(size);
    const int steps = std::clamp(snapTexels, 1, size / 2);
    if (steps <= 1) {
        local.x = std::floor(local.x / texel) * texel;
        local.y = std::floor(local.y / texel) * texel;
    } else {
        // The nearest step leaves the sphere's centre up to half a step off the map's, so the map
        // reaches that much further: texel * (size - steps) = 2 * radius. Depth moves in steps too.
        texel = 2.0f * radius / static_cast<float>(size - steps);
        const float step = texel * static_cast<float>(steps);
        half = radius + 0.5f * step;
        local = glm::round(local / step) * step;
    }
    const glm::vec3 snapped = glm::vec3(glm::inverse(axes) * glm::vec4(local, 1.0f));

    const float back = half + reach;
    const glm::mat4 lightView = glm::lookAt(snapped - dir * back, snapped, up);
    const glm::mat4 lightProjection = glm::ortho(-half, half, -half, half, 0.0f, back + half);
    return {lightProjection * lightView, texel};
}

}  // namespace engine
