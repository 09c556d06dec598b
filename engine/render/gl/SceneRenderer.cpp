#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace engine::gl {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aVertexColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The model matrix turns normals right under any uniform scale, and boxes and planes under any
    // scale at all; that is how the game places its meshes. Every vertex attribute costs a software
    // renderer, so no separate normal matrix is sent.
    vNormal = mat3(aModel) * aNormal;
    vUv = aUv;
    vColor = aColor * aVertexColor;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamera;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    float distance = length(vWorld - uCamera);
    float fog = uFogColor.a * clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor.rgb, fog), base.a);
}
)";

}  // namespace

Result<std::unique_ptr<SceneRenderer>> SceneRenderer::Create() {
    Result<ShaderProgram> program = ShaderProgram::Build("lit shader", kVertex, kFragment);
    if (!program) return Fail(program.error());
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    r->program_ = std::move(program).value();
    const ShaderProgram& p = r->program_;
    r->uViewProj_ = p.Uniform("uViewProj");
    r->uLightDir_ = p.Uniform("uLightDir");
    r->uLightColor_ = p.Uniform("uLightColor");
    r->uAmbient_ = p.Uniform("uAmbient");
    r->uFogColor_ = p.Uniform("uFogColor");
    r->uFogRange_ = p.Uniform("uFogRange");
    r->uCamera_ = p.Uniform("uCamera");
    r->uTexture_ = p.Uniform("uTexture");
    for (int s = 0; s < static_cast<int>(PrimitiveShape::Count); ++s) {
        const auto shape = static_cast<PrimitiveShape>(s);
        r->meshes_[PrimitiveMeshId(shape)].emplace(BuildPrimitive(shape));
    }
    r->instanceBuffer_ = MakeBuffer();
    Result<std::unique_ptr<SkyRenderer>> sky = SkyRenderer::Create();
    if (!sky) return Fail(sky.error());
    r->sky_ = std::move(sky).value();
    return r;
}

const GpuMesh* SceneRenderer::Mesh(MeshId id) {
    auto it = meshes_.find(id);
    if (it == meshes_.end()) {
        std::optional<GpuMesh>& slot = meshes_[id];
        const MeshData* data = source_ ? source_(id) : nullptr;
        if (data && !data->indices.empty()) slot.emplace(*data);
        return slot ? &*slot : nullptr;
    }
    return it->second ? &*it->second : nullptr;
}

void SceneRenderer::Draw(SceneView& view, TextureCache& textures, int width, int height) {
    drawCalls_ = 0;
    triangles_ = 0;
    glViewport(0, 0, width, height);
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    auto drawSky = [&] {
        if (!view.sky.shown) return;
        glEnable(GL_DEPTH_TEST);
        sky_->Draw(view);
        ++drawCalls_;
    };
    if (view.meshes.empty()) {
        drawSky();
        return;
    }

    // What lies wholly outside the view costs nothing further.
    const Frustum frustum(view.projection * view.view);
    std::erase_if(view.meshes, [&](const MeshDraw& d) {
        const GpuMesh* mesh = Mesh(d.mesh);
        if (!mesh) return true;
        const BoundingSphere s = mesh->bounds().Transformed(d.model);
        return !frustum.MaySee(s.centre, s.radius);
    });
    if (view.meshes.empty()) {
        drawSky();
        return;
    }

    // Instances of one mesh and texture are one draw call.
    auto key = [](const MeshDraw& d) {
        return std::make_tuple(d.color.a < 1.0f, d.mesh,
                               d.texture ? std::string_view(d.texture->name) : std::string_view());
    };
    std::sort(view.meshes.begin(), view.meshes.end(),
              [&](const MeshDraw& a, const MeshDraw& b) { return key(a) < key(b); });
    instances_.clear();
    groups_.clear();
    // With room to spare: people walking into view add draws now and then, and a list grown by one each
    // time would take from the heap on each of those frames.
    if (view.meshes.size() > instances_.capacity()) instances_.reserve(view.meshes.size() * 2);
    if (view.meshes.size() > groups_.capacity()) groups_.reserve(view.meshes.size() * 2);
    for (size_t i = 0; i < view.meshes.size(); ++i) {
        const MeshDraw& d = view.meshes[i];
        instances_.push_back({d.model, d.color});
        const float radius = Mesh(d.mesh)->bounds().Transformed(d.model).radius;
        if (groups_.empty() || key(view.meshes[groups_.back().first]) != key(d)) {
            groups_.push_back({i, i + 1, radius, d.color.a < 1.0f});
        } else {
            groups_.back().last = i + 1;
            groups_.back().radius = std::max(groups_.back().radius, radius);
        }
    }
    // Opaque groups first, small ones before large: the ground, the road and the car park come last
    // and most of what they hide behind the buildings and cars is rejected before it is shaded. The
    // see-through ones are blended over everything after the sky. Ties keep the groups' order, as a
    // stable sort would, without the buffer one takes from the heap.
    std::sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) {
        return std::make_tuple(a.seeThrough, a.seeThrough ? 0.0f : a.radius, a.first) <
               std::make_tuple(b.seeThrough, b.seeThrough ? 0.0f : b.radius, b.first);
    });
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);

    UseMeshProgram(view);

    bool blending = false;
    for (const Group& g : groups_) {
        const MeshDraw& head = view.meshes[g.first];
        if (g.seeThrough && !blending) {
            drawSky();
            UseMeshProgram(view);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        const GpuMesh* mesh = Mesh(head.mesh);
        mesh->Bind();
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
        const size_t base = g.first * sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c) {
            glVertexAttribPointer(kModel0 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + c * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glBindTexture(GL_TEXTURE_2D, textures.Get(head.texture));
        const auto count = static_cast<GLsizei>(g.last - g.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount(), GL_UNSIGNED_INT, nullptr, count);
        ++drawCalls_;
        triangles_ += static_cast<long>(mesh->indexCount() / 3) * count;
    }
    if (!blending) drawSky();
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::UseMeshProgram(const SceneView& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed frame: outward faces wind clockwise on screen
    glDisable(GL_BLEND);
    glUseProgram(program_.id());
    const glm::mat4 viewProj = view.projection * view.view;
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    const LightSettings& l = view.light;
    const glm::vec3 dir = glm::length(l.direction) > 0.0f ? glm::normalize(l.direction) : glm::vec3(0, -1, 0);
    const glm::vec3 lightColor = l.color * l.intensity;
    glUniform3fv(uLightDir_, 1, &dir[0]);
    glUniform3fv(uLightColor_, 1, &lightColor[0]);
    glUniform3fv(uAmbient_, 1, &l.ambient[0]);
    const glm::vec4 fog(l.fogColor, l.fog ? 1.0f : 0.0f);
    glUniform4fv(uFogColor_, 1, &fog[0]);
    glUniform2f(uFogRange_, l.fogStart, l.fogEnd);
    glUniform3fv(uCamera_, 1, &view.cameraPosition[0]);
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::gl
