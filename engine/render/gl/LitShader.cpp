/*
 * Holds the GLSL for lit meshes and for the shadow map's depth pass, and turns it into programs.
 * One pair of lit sources serves every variant: Build puts the same defines before both stages,
 * compiles them and looks up the uniform locations. SceneRenderer::UseLit builds a variant when a
 * draw first needs it, then sends the frame's values to those locations. In the shaders, the
 * vertex stage places the instance in the world and works out light, fog and shadow position, and
 * the pixel stage combines them.
 */
#include "engine/render/gl/LitShader.h"

#include <string>

namespace engine::gl {
namespace {

// The sun and the ambient light are worked out per vertex: the game's models are flat-shaded low-poly
// shapes, whose faces light alike at every pixel, and on a software renderer each pixel's arithmetic is
// what a frame costs. Shadows stay per pixel, since they change across a large face. Fog and the shadows'
// fade go by the depth along the view, which runs linearly across any face: each vertex works out where
// it stands in both ramps, and a pixel only clamps what it is handed.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aRow0;  // the model matrix's top three rows
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aVertexColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec4 uDepth;      // the view's depth of a point: dot(uDepth, vec4(world, 1))
uniform vec2 uFogRamp;    // fog's share at a depth: depth * x + y, clamped
// A software renderer sets up and interpolates whole four-component slots per triangle, so what the
// pixels need goes in as few as it fits: each ramp rides in the fourth component of another output.
// A face of a flat-shaded mesh lights alike at all its corners: there its light goes to the pixels
// as it stands, with nothing to interpolate, and the ramps travel on their own.
#ifdef FACETED
flat out vec4 vAmbient;  // the colour under ambient light alone, with its alpha
flat out vec3 vDirect;   // what the sun adds where nothing shades it
out vec2 vRamps;         // fog's share and the shadows' fade, before clamping
#else
out vec4 vAmbient;
out vec4 vDirect;  // w: fog's share, before clamping
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWED
uniform mat4 uShadowMatrix;  // world to the map's texture coordinates and depth, 0..1
uniform float uShadowOffset; // how far a receiver is pushed out along its normal, metres
uniform vec2 uShadowFade;    // how far the shadows have faded at a depth: depth * x + y, clamped
#ifdef FACETED
out vec3 vShadow;  // where the point lies in the map
#else
out vec4 vShadow;  // w: the shadows' fade, before clamping
#endif
#endif
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, local), dot(aRow1, local), dot(aRow2, local));
    // The model matrix turns normals right under any uniform scale, and boxes and planes under any
    // scale at all; that is how the game places its meshes. Every vertex attribute costs a software
    // renderer, so no separate normal matrix is sent.
    vec3 n = normalize(vec3(dot(aRow0.xyz, aNormal), dot(aRow1.xyz, aNormal), dot(aRow2.xyz, aNormal)));
    vec4 color = aColor * aVertexColor;
    // Sky light from above, light thrown back by the ground from below.
    vAmbient = vec4(color.rgb * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5), color.a);
    float depth = dot(uDepth, vec4(world, 1.0));
    vec3 direct = color.rgb * uLightColor * max(dot(n, -uLightDir), 0.0);
    float fog = depth * uFogRamp.x + uFogRamp.y;
#ifdef FACETED
    vDirect = direct;
    vRamps = vec2(fog, 0.0);
#else
    vDirect = vec4(direct, fog);
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef SHADOWED
    // Looking the receiver up a little off its surface keeps a lit face from shadowing itself.
    vec3 shadow = (uShadowMatrix * vec4(world + n * uShadowOffset, 1.0)).xyz;
    float fade = depth * uShadowFade.x + uShadowFade.y;
#ifdef FACETED
    vShadow = shadow;
    vRamps.y = fade;
#else
    vShadow = vec4(shadow, fade);
#endif
#endif
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Ambient and sun light arrive apart because a shadow dims only the sun's part. A point outside
// the map counts as lit, and a depth past 1 is compared as 1. The fade then pulls the result
// towards lit: with shadows fading from 40 to 50 metres the ramp is depth * 0.1 - 4, so depth 45
// gives 0.5, and a lookup of 0.2 becomes 0.6. Fog is mixed in last, after the texture, so that
// full fog hides the texture too; alpha is left out of it. FOG and FADE name whichever component
// carries each ramp in this variant, and must match what the vertex stage writes.
constexpr const char* kFragment = R"(
precision highp float;
#ifdef FACETED
flat in vec4 vAmbient;
flat in vec3 vDirect;
in vec2 vRamps;
#define FOG vRamps.x
#define FADE vRamps.y
#else
in vec4 vAmbient;
in vec4 vDirect;
#define FOG vDirect.w
#define FADE vShadow.w
#endif
uniform vec3 uFogColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWED
#ifdef FACETED
in vec3 vShadow;
#else
in vec4 vShadow;
#endif
uniform highp sampler2DShadow uShadowMap;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 direct = vDirect.rgb;
#ifdef SHADOWED
    // The compare filters the four nearest texels, so edges are not stairs of whole texels.
    bool inside = all(greaterThan(vShadow.xy, vec2(0.0))) && all(lessThan(vShadow.xy, vec2(1.0)));
    float depth = min(vShadow.z, 1.0);
#ifdef SOFT
    // Four filtered taps a texel apart: a soft edge four texels wide instead of a stair of texels.
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = inside ? 0.25 * (texture(uShadowMap, vec3(vShadow.xy + vec2(-0.5, -0.5) * texel, depth)) +
                                 texture(uShadowMap, vec3(vShadow.xy + vec2(0.5, -0.5) * texel, depth)) +
                                 texture(uShadowMap, vec3(vShadow.xy + vec2(-0.5, 0.5) * texel, depth)) +
                                 texture(uShadowMap, vec3(vShadow.xy + vec2(0.5, 0.5) * texel, depth)))
                       : 1.0;
#else
    float lit = inside ? texture(uShadowMap, vec3(vShadow.xy, depth)) : 1.0;
#endif
    direct *= mix(lit, 1.0, clamp(FADE, 0.0, 1.0));
#endif
    vec4 base = vec4(vAmbient.rgb + direct, vAmbient.a);
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    fragColor = vec4(mix(base.rgb, uFogColor, clamp(FOG, 0.0, 1.0)), base.a);
}
)";

// Reads the same slots for position and model rows as the lit shader, so the same vertex arrays
// and instance layout serve both passes. Each row's dot product gives one world coordinate: row
// (1, 0, 0, 5) moves x = 2 to 7. Here uViewProj is the light's matrix, not the camera's.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
uniform mat4 uViewProj;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    gl_Position = uViewProj * vec4(dot(aRow0, local), dot(aRow1, local), dot(aRow2, local), 1.0);
}
)";

// Depth is written without any help from the pixel stage, so there is nothing to compute and no
// colour output.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

}  // namespace

// The two flags and three filters make twelve variants. UseLit takes the flags from bits 0 and 1
// of its variant number, so a textured, faceted mesh is variant 3.
Result<LitShader> LitShader::Build(bool textured, bool faceted, ShadowFilter shadows) {
    std::string defines;
    if (textured) defines += "#define TEXTURED\n";
    if (faceted) defines += "#define FACETED\n";
    // Soft sets both defines, since the SOFT branch sits inside the SHADOWED one.
    if (shadows != ShadowFilter::None) defines += "#define SHADOWED\n";
    if (shadows == ShadowFilter::Soft) defines += "#define SOFT\n";
    // Both stages need the same defines, or the outputs of one would not match the inputs of the
    // other and the program would not link. They come first so that every #ifdef sees them.
    const std::string vertex = defines + kVertex, fragment = defines + kFragment;
    // Indexed by the filter's value, so the order must follow ShadowFilter. Each entry also closes
    // the bracket: textured, smooth and Soft gives "lit shader (textured, soft shadows)".
    const char* shadowed[] = {")", ", shadowed)", ", soft shadows)"};
    const std::string label = std::string("lit shader (") + (textured ? "textured" : "plain colour") +
                              (faceted ? ", faceted" : "") + shadowed[static_cast<int>(shadows)];
    Result<ShaderProgram> program = ShaderProgram::Build(label, vertex.c_str(), fragment.c_str());
    // The error goes back to UseLit, which logs it once and leaves that variant's meshes undrawn.
    if (!program) return Fail(program.error());
    LitShader s;
    s.program = std::move(program).value();
    // Taken after the move, so the lookups go to the program that now lives in the result.
    const ShaderProgram& p = s.program;
    s.viewProj = p.Uniform("uViewProj");
    s.lightDir = p.Uniform("uLightDir");
    s.lightColor = p.Uniform("uLightColor");
    s.skyAmbient = p.Uniform("uSkyAmbient");
    s.groundAmbient = p.Uniform("uGroundAmbient");
    s.fogColor = p.Uniform("uFogColor");
    s.fogRamp = p.Uniform("uFogRamp");
    s.depth = p.Uniform("uDepth");
    // Declared only in textured variants; UseLit sets it only when the location is not negative.
    s.texture = p.Uniform("uTexture");
    // These four uniforms exist only in shadowed variants, and UseLit sends them only when the
    // filter is not None.
    s.shadowMatrix = p.Uniform("uShadowMatrix");
    s.shadowOffset = p.Uniform("uShadowOffset");
    s.shadowMap = p.Uniform("uShadowMap");
    s.shadowFade = p.Uniform("uShadowFade");
    return s;
}

// Takes no defines, as one program draws every caster. SceneRenderer::DepthReady calls this once
// and looks up the matrix uniform itself.
Result<ShaderProgram> BuildDepthShader() {
    return ShaderProgram::Build("shadow depth shader", kDepthVertex, kDepthFragment);
}

}  // namespace engine::gl
