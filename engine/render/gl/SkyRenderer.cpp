/*
 * Paints a gradient sky with a sun disc and glow, using a triangle whose corners come from
 * gl_VertexID, so no vertex buffer is needed. Draw first asks Ready, which builds the program and
 * looks up its uniforms on the first call, then passes the camera, colours and sun direction to
 * the shaders. It sets its own depth and culling state and afterwards sets fixed values, not the
 * ones it found.
 */
#include "engine/render/gl/SkyRenderer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

// Writing w as z puts every pixel at depth 1.0 after the divide. Vertex 1 gives (4 - 1, 0 - 1) =
// (3,-1).
constexpr const char* kVertex = R"(
uniform mat4 uInverseViewProj;
uniform vec3 uCamera;
out vec3 vRay;
void main() {
    // One triangle that covers the view: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    // The ray to the far plane, unnormalized and before the divide: linear across the screen, so it is
    // interpolated exactly and each pixel only normalizes it.
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz - uCamera * far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// uSunDir must be unit length, since toSun is compared with a cosine. Directions below the horizon
// keep the plain horizon colour. The glow is 0.35 * t^48 + 0.12 * t^6.
constexpr const char* kFragment = R"(
precision highp float;
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunCos;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = max(dir.y, 0.0);
    // A square root rather than pow(): the same curve to the eye at a fraction of a software
    // renderer's cost per pixel.
    vec3 sky = mix(uHorizon, uZenith, sqrt(up));
    float toSun = dot(dir, uSunDir);
    float disc = smoothstep(uSunCos - 0.00015, uSunCos + 0.00015, toSun);
    // The glow's powers by multiplying, cheaper than pow() on every pixel of a software renderer.
    float t = max(toSun, 0.0), t2 = t * t, t6 = t2 * t2 * t2, t12 = t6 * t6, t24 = t12 * t12;
    float glow = t24 * t24 * 0.35 + t6 * 0.12;
    fragColor = vec4(mix(sky + uSunColor * glow, uSunColor, disc), 1.0);
}
)";

}  // namespace

Result<std::unique_ptr<SkyRenderer>> SkyRenderer::Create() {
    std::unique_ptr<SkyRenderer> r(new SkyRenderer());
    // Holds no attributes, but a core profile draws nothing without a vertex array bound.
    r->vao_ = MakeVertexArray();
    return r;
}

bool SkyRenderer::Ready() {
    if (!tried_) {
        // Set before the build, so a failed one is not retried each frame; the program id then
        // stays 0.
        tried_ = true;
        Result<ShaderProgram> program = ShaderProgram::Build("sky shader", kVertex, kFragment);
        if (!program) {
            Log::Error(program.error());
            return false;
        }
        program_ = std::move(program).value();
        const ShaderProgram& p = program_;
        uInverseViewProj_ = p.Uniform("uInverseViewProj");
        uCamera_ = p.Uniform("uCamera");
        uZenith_ = p.Uniform("uZenith");
        uHorizon_ = p.Uniform("uHorizon");
        uSunDir_ = p.Uniform("uSunDir");
        uSunColor_ = p.Uniform("uSunColor");
        uSunCos_ = p.Uniform("uSunCos");
    }
    return program_.id() != 0;
}

void SkyRenderer::Draw(const SceneView& view) {
    if (!Ready()) return;
    const SkySettings& s = view.sky;
    const glm::mat4 inverse = glm::inverse(view.projection * view.view);
    const glm::vec3 light = view.light.direction;
    // The light's direction points away from the sun, so it is negated: (0,-2,0) gives (0,1,0). A
    // zero vector cannot be normalized and falls back to straight up.
    const glm::vec3 sun = glm::length(light) > 0.0f ? -glm::normalize(light) : glm::vec3(0, 1, 0);
    glUseProgram(program_.id());
    glUniformMatrix4fv(uInverseViewProj_, 1, GL_FALSE, &inverse[0][0]);
    glUniform3fv(uCamera_, 1, &view.cameraPosition[0]);
    glUniform3fv(uZenith_, 1, &s.zenith[0]);
    glUniform3fv(uHorizon_, 1, &s.horizon[0]);
    glUniform3fv(uSunDir_, 1, &sun[0]);
    glUniform3fv(uSunColor_, 1, &s.sunColor[0]);
    // The size is the disc's angular radius in degrees: 1 gives about 0.99985, and a larger disc a
    // smaller cosine.
    glUniform1f(uSunCos_, std::cos(glm::radians(s.sunSize)));
    // The sky's depth equals a buffer cleared to 1.0, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine::gl
