#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/ShadowFit.h"

namespace engine {
namespace {

constexpr float kDistance = 40.0f;
constexpr int kMapSize = 1024;

struct Pose {
    glm::vec3 eye;
    float yaw, pitch;  // degrees
};

glm::mat4 ViewOf(const Pose& p) {
    const glm::vec3 forward(std::sin(glm::radians(p.yaw)) * std::cos(glm::radians(p.pitch)),
                            -std::sin(glm::radians(p.pitch)),
                            std::cos(glm::radians(p.yaw)) * std::cos(glm::radians(p.pitch)));
    return glm::lookAtLH(p.eye, p.eye + forward, glm::vec3(0, 1, 0));
}

const glm::mat4 kProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f);

// The corners of the camera's view out to `distance` along its depth, in the world.
std::vector<glm::vec3> ViewCorners(const glm::mat4& view, float distance) {
    const glm::mat4 toWorld = glm::inverse(view);
    const float tanY = std::tan(glm::radians(30.0f)), tanX = tanY * 16.0f / 9.0f;
    std::vector<glm::vec3> out;
    for (const float depth : {0.3f, distance}) {
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sy : {-1.0f, 1.0f})
                out.push_back(
                    glm::vec3(toWorld * glm::vec4(sx * tanX * depth, sy * tanY * depth, depth, 1.0f)));
        }
    }
    return out;
}

// Where the map's centre lies across the light, in the map's own units.
glm::vec2 MapOffset(const ShadowFit& fit) {
    const glm::vec4 origin = fit.viewProjection * glm::vec4(0, 0, 0, 1);
    return glm::vec2(origin) / origin.w;
}

TEST(ShadowFit, HoldsTheWholeViewOutToTheShadowDistanceWhereverTheCameraLooks) {
    const Pose poses[] = {{{0, 2, -5}, 0, 10},
                          {{30, 1.7f, 60}, 135, 5},
                          {{-12, 8, 4}, 270, 60},
                          {{0, 40, 0}, 0, 89.5f},
                          {{5, 3, -80}, 45, -20}};
    const glm::vec3 lights[] = {{0.3f, -1.0f, 0.5f}, {0, -1, 0}, {1, -0.2f, 0}, {0, -1, 0.001f}};
    for (const Pose& pose : poses) {
        for (const glm::vec3& light : lights) {
            for (const int steps : {1, kMapSize / 16}) {
                const glm::mat4 view = ViewOf(pose);
                const ShadowFit fit = FitShadow(view, kProjection, light, kDistance, kMapSize, 60.0f, steps);
                for (const glm::vec3& corner : ViewCorners(view, kDistance)) {
                    const glm::vec4 clip = fit.viewProjection * glm::vec4(corner, 1.0f);
                    const glm::vec3 p = glm::vec3(clip) / clip.w;
                    EXPECT_LE(glm::max(std::abs(p.x), std::abs(p.y)), 1.0f)
                        << "yaw " << pose.yaw << " light " << light.x;
                    EXPECT_GT(p.z, -1.0f) << "a corner lies behind the map's near plane";
                    EXPECT_LT(p.z, 1.0f) << "a corner lies beyond the map's far plane";
                }
                // A caster up to the reach towards the sun still lands in the map's depth range.
                const glm::vec3 sunward = ViewCorners(view, kDistance)[0] - glm::normalize(light) * 59.0f;
                const glm::vec4 clip = fit.viewProjection * glm::vec4(sunward, 1.0f);
                EXPECT_GT(clip.z / clip.w, -1.0f);
            }
        }
    }
}

TEST(ShadowFit, InStepsTheMapStaysTheVerySameUntilTheCameraHasMovedAStep) {
    const glm::vec3 light(0.3f, -1.0f, 0.5f);
    const int steps = kMapSize / 16;
    auto fitAt = [&](float x) {
        return FitShadow(ViewOf({{x, 2, 0}, 30, 10}), kProjection, light, kDistance, kMapSize, 60.0f, steps);
    };
    const ShadowFit first = fitAt(0.0f);
    const float step = first.texelSize * static_cast<float>(steps);
    ASSERT_GT(step, 1.0f);
    // Over most of a step's worth of walking the map steps once at most along each of its three axes
    // (texel by texel it would change some sixty times).
    int changes = 0;
    ShadowFit last = first;
    for (float x = 0.0f; x < 0.9f * step; x += 0.05f) {
        const ShadowFit fit = fitAt(x);
        EXPECT_FLOAT_EQ(fit.texelSize, first.texelSize);
        changes += fit.viewProjection != last.viewProjection ? 1 : 0;
        last = fit;
    }
    EXPECT_LE(changes, 3) << "the map moves with every move";
    EXPECT_NE(fitAt(3.0f * step).viewProjection, first.viewProjection);
    // A step is a whole number of texels, so edges do not crawl when it is taken.
    const glm::vec2 texels = (MapOffset(fitAt(3.0f * step)) - MapOffset(first)) * (kMapSize / 2.0f);
    EXPECT_NEAR(texels.x, std::round(texels.x), 0.05f);
    EXPECT_NEAR(texels.y, std::round(texels.y), 0.05f);
}

TEST(ShadowFit, KeepsItsScaleAsTheCameraTurnsAndMovesInWholeTexels) {
    const glm::vec3 light(0.3f, -1.0f, 0.5f);
    const ShadowFit first =
        FitShadow(ViewOf({{0, 2, 0}, 0, 10}), kProjection, light, kDistance, kMapSize, 60.0f);
    ASSERT_GT(first.texelSize, 0.0f);
    for (float yaw = 0.0f; yaw < 360.0f; yaw += 7.0f) {
        for (const float x : {0.0f, 0.013f, 0.31f, 5.77f}) {
            const ShadowFit fit = FitShadow(ViewOf({{x, 2, 0.4f * x}, yaw, 10}), kProjection, light,
                                            kDistance, kMapSize, 60.0f);
            // The same size texel on the ground whatever the view does: no shimmering as the camera turns.
            EXPECT_FLOAT_EQ(fit.texelSize, first.texelSize);
            // The world's origin falls on the same place within a texel: edges do not crawl as it moves.
            const glm::vec2 texels = (MapOffset(fit) - MapOffset(first)) * (kMapSize / 2.0f);
            EXPECT_NEAR(texels.x, std::round(texels.x), 0.02f) << "yaw " << yaw << " x " << x;
            EXPECT_NEAR(texels.y, std::round(texels.y), 0.02f) << "yaw " << yaw << " x " << x;
        }
    }
}

TEST(ShadowFit, TheTexelShrinksWithALargerMapOrAShorterDistance) {
    const glm::mat4 view = ViewOf({{0, 2, 0}, 0, 10});
    const glm::vec3 light(0.3f, -1.0f, 0.5f);
    const float base = FitShadow(view, kProjection, light, 40.0f, 1024, 60.0f).texelSize;
    EXPECT_NEAR(FitShadow(view, kProjection, light, 40.0f, 2048, 60.0f).texelSize, base / 2.0f, base * 0.01f);
    EXPECT_LT(FitShadow(view, kProjection, light, 20.0f, 1024, 60.0f).texelSize, base * 0.6f);
}

}  // namespace
}  // namespace engine
