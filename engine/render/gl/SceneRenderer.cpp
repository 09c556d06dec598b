#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/ShadowFit.h"

namespace engine::gl {
namespace {

// A caster whose box stands lower than this (the ground, roads, markings) could shade only itself.
constexpr float kFlatCaster = 0.05f;
// How far a shadow reaches from its caster along the light, metres: a 30 m building under a sun 50
// degrees high. The map reaches this far towards the sun beyond the view, and a caster farther from
// the view than this along the light shades nothing in it.
constexpr float kShadowReach = 40.0f;
// How far below the ground a moving caster's shadow is looked for, metres: a kerb, a ramp's foot.
constexpr float kBelowGround = 1.0f;
// Shadows fade out over the last part of their distance rather than end in a line.
constexpr float kShadowFadeStart = 0.8f;
// The shadow map moves in steps of this part of its width, so that what stands still can be kept
// in it between steps rather than drawn every frame.
constexpr int kShadowSteps = 16;
// A caster that has kept its place this many frames in a row goes into the kept map.
constexpr uint32_t kSettledFrames = 45;
// What moves in its first frames in view is settling in (a body dropping onto its wheels, a door
// swinging shut); moving after this many frames, it is a mover.
constexpr uint32_t kSettlingFrames = 30;
// The kept map takes in what has come to stand still at most this often, in frames; until then it
// is drawn with the moving ones.
constexpr int kKeptRefreshFrames = 120;
// A receiver is looked up this many map texels off its surface.
constexpr float kNormalOffsetTexels = 1.5f;

// A round shape farther than this many times its radius is drawn coarse: some 50 pixels across or
// less at 1280 x 720, where its twelve sides do not show.
constexpr float kCoarseFrom = 25.0f;

bool Round(PrimitiveShape shape) {
    return shape == PrimitiveShape::Sphere || shape == PrimitiveShape::Cylinder ||
           shape == PrimitiveShape::Capsule;
}

// How tall the mesh's box stands in the world.
float UprightExtent(const glm::mat4& model, const glm::vec3& half) {
    return std::abs(model[0].y) * half.x + std::abs(model[1].y) * half.y + std::abs(model[2].y) * half.z;
}

// The view's depth of a point, dot(row, (p, 1)): how far in front of the camera it lies along the view
// axis, whichever way the camera's frame is handed. Fog, the shadows' fade and the draw distance go by
// it, so that what the fog has not yet hidden is still drawn.
glm::vec4 DepthRow(const glm::mat4& view, const glm::mat4& projection) {
    // A perspective projection puts the depth in w with its sign; an orthographic one says by its z scale
    // whether the camera looks down -z or +z.
    const float sign = projection[2][3] != 0.0f ? projection[2][3] : (projection[2][2] < 0.0f ? -1.0f : 1.0f);
    return sign * glm::vec4(view[0][2], view[1][2], view[2][2], view[3][2]);
}

float Depth(const glm::vec4& row, const glm::vec3& p) {
    return glm::dot(row, glm::vec4(p, 1.0f));
}

// A ramp that is 0 at `start` and 1 at `end` as x * depth + y; flat at 0 when `on` is false.
glm::vec2 Ramp(float start, float end, bool on) {
    if (!on) return glm::vec2(0.0f);
    const float scale = 1.0f / std::max(end - start, 0.001f);
    return {scale, -start * scale};
}

// Clip space (-1..1) to the map's texture coordinates and depth (0..1).
const glm::mat4 kToTexture = glm::mat4(glm::vec4(0.5f, 0, 0, 0), glm::vec4(0, 0.5f, 0, 0),
                                       glm::vec4(0, 0, 0.5f, 0), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

// Room for twice what is needed: people walking into view add draws now and then, and a list grown by
// one each time would take from the heap on each of those frames.
template <class V>
void ReserveWithRoom(V& list, size_t needed) {
    if (needed > list.capacity()) list.reserve(needed * 2);
}

}  // namespace

Result<std::unique_ptr<SceneRenderer>> SceneRenderer::Create() {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    // The lit variants are built when a frame first needs them (see UseLit), the shadows' when the
    // first shadow map is drawn: a first frame with no meshes (the splash) compiles none of them.
    // The built-in shapes are made at their first draw, as models' meshes are.
    r->instanceBuffer_ = MakeBuffer();
    r->casterBuffer_ = MakeBuffer();
    Result<std::unique_ptr<SkyRenderer>> sky = SkyRenderer::Create();
    if (!sky) return Fail(sky.error());
    r->sky_ = std::move(sky).value();
    return r;
}

const GpuMesh* SceneRenderer::Mesh(MeshId id) {
    auto it = meshes_.find(id);
    if (it == meshes_.end()) {
        std::optional<GpuMesh>& slot = meshes_[id];
        for (int s = 0; s < static_cast<int>(PrimitiveShape::Count); ++s) {
            const auto shape = static_cast<PrimitiveShape>(s);
            if (id == PrimitiveMeshId(shape)) slot.emplace(BuildPrimitive(shape));
            if (Round(shape) && id == CoarsePrimitiveMeshId(shape)) slot.emplace(BuildPrimitive(shape, true));
        }
        if (slot) return &*slot;
        const MeshData* data = source_ ? source_(id) : nullptr;
        if (data && !data->indices.empty()) slot.emplace(*data);
        return slot ? &*slot : nullptr;
    }
    return it->second ? &*it->second : nullptr;
}

void SceneRenderer::BindInstances(const GlBuffer& buffer, size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
    const size_t base = first * sizeof(Instance);
    for (GLuint r = 0; r < 3; ++r) {
        glVertexAttribPointer(kModel0 + r, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + r * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
}

void SceneRenderer::Draw(SceneView& view, TextureCache& textures, int width, int height,
                         const QualityPreset& quality) {
    drawCalls_ = 0;
    triangles_ = 0;
    shadowed_ = false;
    const glm::vec3 eye = view.cameraPosition;
    const glm::vec4 depthRow = DepthRow(view.view, view.projection);
    // What nothing knows, and what lies beyond the draw distance, costs nothing further.
    std::erase_if(view.meshes, [&](const MeshDraw& d) {
        const GpuMesh* mesh = Mesh(d.mesh);
        if (!mesh || !Mesh(d.shadowMesh)) return true;
        if (quality.drawDistance <= 0.0f) return false;
        const BoundingSphere s = mesh->bounds().Transformed(d.model);
        return Depth(depthRow, s.centre) - s.radius > quality.drawDistance;
    });

    // The shadow map first, from every caster near enough, seen by the camera or not.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const glm::vec3 lightDir =
        glm::length(view.light.direction) > 0.0f ? glm::normalize(view.light.direction) : glm::vec3(0, -1, 0);
    ShadowFit fit;
    if (quality.shadowMapSize > 0 && quality.shadowDistance > 0.0f && !view.meshes.empty()) {
        fit = FitShadow(view.view, view.projection, lightDir, quality.shadowDistance, quality.shadowMapSize,
                        kShadowReach, quality.shadowMapSize / kShadowSteps);
        shadowTexture_ = DrawShadowMap(view, quality, fit.viewProjection, lightDir);
        shadowed_ = shadowTexture_ != 0;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }

    glViewport(0, 0, width, height);
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    // Under a sky every pixel the meshes leave is the sky's, so only the depth needs clearing: a
    // software renderer writes each cleared pixel. With neither meshes nor a sky (the splash, a plain
    // menu) nothing is depth-tested, and only the colour is cleared.
    const bool depthTested = view.sky.shown || !view.meshes.empty();
    glClear(view.sky.shown ? GL_DEPTH_BUFFER_BIT
                           : GL_COLOR_BUFFER_BIT | (depthTested ? GL_DEPTH_BUFFER_BIT : 0));
    auto drawSky = [&] {
        if (!view.sky.shown) return;
        glEnable(GL_DEPTH_TEST);
        sky_->Draw(view);
        ++drawCalls_;
    };

    const Frustum frustum(view.projection * view.view);
    std::erase_if(view.meshes, [&](const MeshDraw& d) {
        const BoundingSphere s = Mesh(d.mesh)->bounds().Transformed(d.model);
        return !frustum.MaySee(s.centre, s.radius);
    });
    if (view.meshes.empty()) {
        drawSky();
        return;
    }
    // Round shapes far away are drawn with fewer segments (after the shadow map, whose kept part
    // knows each caster by its mesh).
    for (MeshDraw& d : view.meshes) {
        if (d.mesh >= static_cast<MeshId>(PrimitiveShape::Count)) continue;
        const auto shape = static_cast<PrimitiveShape>(d.mesh);
        if (!Round(shape)) continue;
        const BoundingSphere s = Mesh(d.mesh)->bounds().Transformed(d.model);
        if (glm::length(s.centre - eye) > kCoarseFrom * s.radius) d.mesh = CoarsePrimitiveMeshId(shape);
    }

    // Instances of one mesh and texture are one draw call; within it they go nearest first.
    order_.clear();
    ReserveWithRoom(order_, view.meshes.size());
    // Only what reaches into the shadows' distance pays for looking the map up; beyond it a shadow
    // has faded out anyway.
    for (size_t i = 0; i < view.meshes.size(); ++i) {
        const MeshDraw& d = view.meshes[i];
        const glm::vec3 offset = glm::vec3(d.model[3]) - eye;
        bool receives = false;
        if (shadowed_) {
            const BoundingSphere s = Mesh(d.mesh)->bounds().Transformed(d.model);
            receives = Depth(depthRow, s.centre) - s.radius < quality.shadowDistance;
        }
        order_.push_back({static_cast<uint32_t>(i), glm::dot(offset, offset), receives});
    }
    auto key = [&](const Order& o) {
        const MeshDraw& d = view.meshes[o.index];
        return std::make_tuple(d.color.a < 1.0f, !o.receivesShadow, d.mesh,
                               d.texture ? std::string_view(d.texture->name) : std::string_view());
    };
    std::sort(order_.begin(), order_.end(), [&](const Order& a, const Order& b) {
        const auto ka = key(a), kb = key(b);
        return ka != kb ? ka < kb : a.distance < b.distance;
    });
    instances_.clear();
    groups_.clear();
    ReserveWithRoom(instances_, view.meshes.size());
    ReserveWithRoom(groups_, view.meshes.size());
    for (size_t i = 0; i < order_.size(); ++i) {
        const MeshDraw& d = view.meshes[order_[i].index];
        instances_.emplace_back(d.model, d.color);
        if (groups_.empty() || key(order_[groups_.back().first]) != key(order_[i]))
            groups_.push_back({i, i + 1, order_[i].distance, d.color.a < 1.0f, order_[i].receivesShadow});
        else
            groups_.back().last = i + 1;
    }
    // Opaque groups front to back, by their nearest instance: what they hide is rejected before it
    // is shaded. The see-through ones are blended over everything after the sky, far ones first. Ties
    // keep the groups' order, as a stable sort would, without the buffer one takes from the heap.
    std::sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) {
        if (a.seeThrough != b.seeThrough) return b.seeThrough;
        if (a.nearest != b.nearest) return a.seeThrough ? a.nearest > b.nearest : a.nearest < b.nearest;
        return a.first < b.first;
    });
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);

    const ShadowFilter filter = !shadowed_            ? ShadowFilter::None
                                : quality.softShadows ? ShadowFilter::Soft
                                                      : ShadowFilter::Hard;
    PrepareLitShaders(view, quality, filter, lightDir, fit.viewProjection, fit.texelSize);
    UseMeshState();
    GLuint current = 0;
    bool blending = false;
    long unflushed = 0;  // triangles issued since the last flush
    for (const Group& g : groups_) {
        const MeshDraw& head = view.meshes[order_[g.first].index];
        if (g.seeThrough && !blending) {
            drawSky();
            UseMeshState();
            current = 0;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        const bool textured = head.texture && !head.texture->name.empty();
        // What lies beyond the shadows' distance is drawn without the map.
        const ShadowFilter used = g.receivesShadow ? filter : ShadowFilter::None;
        const GpuMesh* mesh = Mesh(head.mesh);
        const size_t variant = (textured ? 1 : 0) + (mesh->faceted() ? 2 : 0);
        if (!UseLit(variant, used, current)) continue;  // its variant did not build (the log says why)
        mesh->Bind();
        BindInstances(instanceBuffer_, g.first);
        if (textured) glBindTexture(GL_TEXTURE_2D, textures.Get(head.texture));
        const auto count = static_cast<GLsizei>(g.last - g.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount(), GL_UNSIGNED_INT, nullptr, count);
        ++drawCalls_;
        const long sent = static_cast<long>(mesh->indexCount() / 3) * count;
        triangles_ += sent;
        unflushed += sent;
        if (flushTriangles_ > 0 && unflushed >= flushTriangles_) {
            glFlush();
            unflushed = 0;
        }
    }
    if (!blending) drawSky();
    // The rest of the pass too, so that it is drawn while the widgets are binned.
    if (flushTriangles_ > 0) glFlush();
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (shadowed_) {
        glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
    }
}

bool SceneRenderer::TrackCasters(const SceneView& view, const glm::mat4& lightViewProj, int mapSize) {
    if (framesSinceKept_ < kKeptRefreshFrames) ++framesSinceKept_;
    // The last frame's list becomes the one to compare with; both keep their capacity, so no heap.
    std::swap(casterStates_, lastCasterStates_);
    casterStates_.clear();
    ReserveWithRoom(casterStates_, view.meshes.size());
    for (size_t i = 0; i < view.meshes.size(); ++i) {
        const MeshDraw& d = view.meshes[i];
        if (!d.castsShadow || d.color.a < 1.0f) continue;
        if (UprightExtent(d.model, Mesh(d.shadowMesh)->halfExtent()) < kFlatCaster) continue;
        casterStates_.push_back(
            {d.source, d.shadowMesh, d.model, 0, 0, static_cast<uint32_t>(i), false, false});
    }
    auto before = [](const CasterState& a, const CasterState& b) {
        return a.source != b.source ? std::less<const void*>()(a.source, b.source) : a.mesh < b.mesh;
    };
    auto same = [](const CasterState& a, const CasterState& b) {
        return a.source == b.source && a.mesh == b.mesh;
    };
    std::sort(casterStates_.begin(), casterStates_.end(), before);
    // How long each has kept its place: walk this frame's list beside the last one's.
    for (size_t i = 0, j = 0; i < casterStates_.size(); ++i) {
        CasterState& c = casterStates_[i];
        while (j < lastCasterStates_.size() && before(lastCasterStates_[j], c)) ++j;
        if (!c.source || j == lastCasterStates_.size() || !same(lastCasterStates_[j], c)) continue;
        const CasterState& last = lastCasterStates_[j];
        // One that moves again after standing still (a door, a car that drives off, someone who
        // stops and walks on) would have the kept map drawn anew each time: it is drawn with the
        // moving ones from then on. So is one seen moving once it has settled in, as a walker is:
        // kept while it stops a while, it would have the map drawn anew twice for each stop.
        const bool moved = last.model != c.model;
        c.seenFrames = std::min(last.seenFrames + 1, kSettlingFrames);
        c.restless = last.restless ||
                     (moved && (last.stillFrames >= kSettledFrames || last.seenFrames >= kSettlingFrames));
        if (!moved) c.stillFrames = std::min(last.stillFrames + 1, kSettledFrames);
    }
    // The kept map is good while it lies where it did and each caster in it is still there, unmoved.
    if (keptSize_ != mapSize || keptViewProj_ != lightViewProj) return false;
    for (size_t i = 0, j = 0; i < kept_.size(); ++i) {
        while (j < casterStates_.size() && before(casterStates_[j], kept_[i])) ++j;
        if (j == casterStates_.size() || !same(casterStates_[j], kept_[i]) ||
            casterStates_[j].model != kept_[i].model)
            return false;
        casterStates_[j].kept = true;
    }
    // Now and then it takes in what has come to stand still since; while it holds nothing (as a scene
    // starts, when every caster is drawn each frame), as soon as something has.
    if (framesSinceKept_ < kKeptRefreshFrames && !kept_.empty()) return true;
    const Frustum light(lightViewProj);
    for (const CasterState& c : casterStates_) {
        if (c.kept || c.restless || c.stillFrames < kSettledFrames) continue;
        const BoundingSphere b = Mesh(c.mesh)->bounds().Transformed(c.model);
        if (light.MaySee(b.centre, b.radius)) return false;
    }
    return true;
}

void SceneRenderer::DrawCasters(const SceneView& view, const glm::mat4& lightViewProj) {
    // The map needs no colour or texture: instances of one mesh are one draw call.
    std::sort(casterOrder_.begin(), casterOrder_.end(), [&](const Order& a, const Order& b) {
        return view.meshes[a.index].shadowMesh < view.meshes[b.index].shadowMesh;
    });
    casters_.clear();
    casterGroups_.clear();
    ReserveWithRoom(casters_, casterOrder_.size());
    ReserveWithRoom(casterGroups_, casterOrder_.size());
    for (size_t i = 0; i < casterOrder_.size(); ++i) {
        const MeshDraw& d = view.meshes[casterOrder_[i].index];
        casters_.emplace_back(d.model, d.color);
        if (casterGroups_.empty() ||
            view.meshes[casterOrder_[casterGroups_.back().first].index].shadowMesh != d.shadowMesh)
            casterGroups_.push_back({i, i + 1, 0.0f, false, false});
        else
            casterGroups_.back().last = i + 1;
    }
    glBindBuffer(GL_ARRAY_BUFFER, casterBuffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casters_.size() * sizeof(Instance)),
                 casters_.data(), GL_STREAM_DRAW);
    glUseProgram(depth_.id());
    glUniformMatrix4fv(uDepthViewProj_, 1, GL_FALSE, &lightViewProj[0][0]);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Only the faces turned away from the sun go into the map: a lit face then lies in front of the depth
    // it is compared with and does not shade itself, and half the triangles cost nothing. The slope-scaled
    // offset covers the rest.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (const Group& g : casterGroups_) {
        const GpuMesh* mesh = Mesh(view.meshes[casterOrder_[g.first].index].shadowMesh);
        mesh->Bind();
        BindInstances(casterBuffer_, g.first);
        const auto count = static_cast<GLsizei>(g.last - g.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount(), GL_UNSIGNED_INT, nullptr, count);
        ++drawCalls_;
        triangles_ += static_cast<long>(mesh->indexCount() / 3) * count;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindVertexArray(0);
}

bool SceneRenderer::DepthReady() {
    if (!depthTried_) {
        depthTried_ = true;  // a shader that fails says so once, and nothing casts a shadow
        Result<ShaderProgram> depth = BuildDepthShader();
        if (!depth) {
            Log::Error(depth.error());
        } else {
            depth_ = std::move(depth).value();
            uDepthViewProj_ = depth_.Uniform("uViewProj");
        }
    }
    return depth_.id() != 0;
}

GLuint SceneRenderer::DrawShadowMap(const SceneView& view, const QualityPreset& quality,
                                    const glm::mat4& lightViewProj, const glm::vec3& lightDir) {
    if (!DepthReady()) return 0;
    const Frustum light(lightViewProj);
    ReserveWithRoom(casterOrder_, view.meshes.size());
    auto inLight = [&](const MeshDraw& d, BoundingSphere& s) {
        s = Mesh(d.shadowMesh)->bounds().Transformed(d.model);
        return light.MaySee(s.centre, s.radius);
    };
    if (!TrackCasters(view, lightViewProj, quality.shadowMapSize)) {
        // Drawn anew from what has stood still a while, seen by the camera or not: the map stays put
        // as the camera turns within its step.
        kept_.clear();
        ReserveWithRoom(kept_, casterStates_.size());
        casterOrder_.clear();
        for (CasterState& c : casterStates_) {
            BoundingSphere s;
            c.kept = c.stillFrames >= kSettledFrames && !c.restless && inLight(view.meshes[c.index], s);
            if (!c.kept) continue;
            kept_.push_back(c);
            casterOrder_.push_back({c.index, 0.0f});
        }
        keptViewProj_ = lightViewProj;
        keptSize_ = quality.shadowMapSize;
        ++rebakes_;
        framesSinceKept_ = 0;
        holdsKept_ = false;
        if (!keptMap_.Begin(quality.shadowMapSize)) {
            kept_.clear();
            keptSize_ = 0;
            return 0;
        }
        if (!casterOrder_.empty()) DrawCasters(view, lightViewProj);
    }
    // What moves is drawn every frame, when its shadow can reach into the part of the view that shows
    // shadows: the caster with the shadow it throws, as one sphere.
    const Frustum camera(view.projection * view.view);
    const glm::vec4 depthRow = DepthRow(view.view, view.projection);
    casterOrder_.clear();
    // The texels the moving casters cover in the map: the light's projection is orthographic, so a
    // sphere covers a square of its radius times the projection's scale.
    const int size = quality.shadowMapSize;
    const float texelsPerMetre =
        0.5f * static_cast<float>(size) *
        std::max(glm::length(glm::vec3(lightViewProj[0][0], lightViewProj[1][0], lightViewProj[2][0])),
                 glm::length(glm::vec3(lightViewProj[0][1], lightViewProj[1][1], lightViewProj[2][1])));
    glm::vec2 lo(static_cast<float>(size)), hi(0.0f);
    // A shadow runs from its caster along the light down to the ground, which the game's world has at
    // height 0 (with some room for a step below it); no farther than any shadow reaches.
    const float down = std::max(-lightDir.y, 0.05f);
    for (const CasterState& c : casterStates_) {
        if (c.kept) continue;
        BoundingSphere s;
        if (!inLight(view.meshes[c.index], s)) continue;
        const float run = std::clamp((s.centre.y + s.radius + kBelowGround) / down, 0.0f, kShadowReach);
        const glm::vec3 swept = s.centre + lightDir * (run * 0.5f);
        const float sweptRadius = s.radius + run * 0.5f;
        // The shadows fade out by the view's depth, as the lit shader does.
        if (!camera.MaySee(swept, sweptRadius) ||
            Depth(depthRow, swept) - sweptRadius > quality.shadowDistance)
            continue;
        casterOrder_.push_back({c.index, 0.0f});
        const glm::vec4 p = lightViewProj * glm::vec4(s.centre, 1.0f);
        const glm::vec2 at = (glm::vec2(p) / p.w * 0.5f + 0.5f) * static_cast<float>(size);
        lo = glm::min(lo, at - s.radius * texelsPerMetre);
        hi = glm::max(hi, at + s.radius * texelsPerMetre);
    }
    if (casterOrder_.empty()) return kept_.empty() ? 0 : keptMap_.texture();
    // A texel's worth of room each side for the rasteriser's rounding.
    const glm::ivec4 rect(glm::ivec2(glm::floor(lo)) - 2, glm::ivec2(glm::ceil(hi)) + 2);
    bool begun = false;
    if (kept_.empty()) {
        begun = shadowMap_.Begin(size);
        holdsKept_ = false;
    } else if (holdsKept_ && shadowMap_.size() == size) {
        // What last frame's movers drew over is put back; the rest still is the kept map.
        begun = shadowMap_.BeginFrom(keptMap_, moversRect_);
    } else {
        begun = shadowMap_.BeginFrom(keptMap_);
        holdsKept_ = begun;
    }
    if (!begun) return 0;
    moversRect_ = rect;
    DrawCasters(view, lightViewProj);
    return shadowMap_.texture();
}

void SceneRenderer::PrepareLitShaders(const SceneView& view, const QualityPreset& quality,
                                      ShadowFilter filter, const glm::vec3& lightDir,
                                      const glm::mat4& lightViewProj, float texelSize) {
    ++frame_;
    LitFrame& f = litFrameValues_;
    const LightSettings& l = view.light;
    f.viewProj = view.projection * view.view;
    f.lightDir = lightDir;
    f.lightColor = l.color * l.intensity;
    f.skyAmbient = l.ambient;
    f.groundAmbient = l.groundAmbient;
    // Far things fade into the sky: under a sky the fog is its horizon's colour. Nothing is drawn past
    // the draw distance, so the fog is complete there.
    f.fogColor = view.sky.shown ? view.sky.horizon : l.fogColor;
    float fogEnd = l.fogEnd, fogStart = l.fogStart;
    bool fog = l.fog;
    if (quality.drawDistance > 0.0f && (!fog || fogEnd > quality.drawDistance)) {
        fogEnd = quality.drawDistance;
        fogStart = fog ? std::min(fogStart, fogEnd * 0.6f) : fogEnd * 0.6f;
        fog = true;
    }
    f.fogRamp = Ramp(fogStart, fogEnd, fog);
    f.fadeRamp = Ramp(quality.shadowDistance * kShadowFadeStart, quality.shadowDistance, true);
    f.depthRow = DepthRow(view.view, view.projection);
    f.shadowMatrix = kToTexture * lightViewProj;
    f.shadowOffset = texelSize * kNormalOffsetTexels;
    if (filter != ShadowFilter::None) {
        glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    }
    glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
}

const LitShader* SceneRenderer::UseLit(size_t variant, ShadowFilter filter, GLuint& current) {
    const auto f = static_cast<size_t>(filter);
    LitShader& s = lit_[variant][f];
    if (!litTried_[variant][f]) {
        litTried_[variant][f] = true;  // a variant that fails says so once, and its meshes are not drawn
        Result<LitShader> shader = LitShader::Build((variant & 1) != 0, (variant & 2) != 0, filter);
        if (shader)
            s = std::move(shader).value();
        else
            Log::Error(shader.error());
    }
    if (s.program.id() == 0) return nullptr;
    if (s.program.id() != current) {
        glUseProgram(s.program.id());
        current = s.program.id();
    }
    if (litFrame_[variant][f] == frame_) return &s;
    litFrame_[variant][f] = frame_;
    const LitFrame& v = litFrameValues_;
    glUniformMatrix4fv(s.viewProj, 1, GL_FALSE, &v.viewProj[0][0]);
    glUniform3fv(s.lightDir, 1, &v.lightDir[0]);
    glUniform3fv(s.lightColor, 1, &v.lightColor[0]);
    glUniform3fv(s.skyAmbient, 1, &v.skyAmbient[0]);
    glUniform3fv(s.groundAmbient, 1, &v.groundAmbient[0]);
    glUniform3fv(s.fogColor, 1, &v.fogColor[0]);
    glUniform2fv(s.fogRamp, 1, &v.fogRamp[0]);
    glUniform4fv(s.depth, 1, &v.depthRow[0]);
    if (s.texture >= 0) glUniform1i(s.texture, kMainTextureUnit);
    if (filter != ShadowFilter::None) {
        glUniformMatrix4fv(s.shadowMatrix, 1, GL_FALSE, &v.shadowMatrix[0][0]);
        glUniform1f(s.shadowOffset, v.shadowOffset);
        glUniform1i(s.shadowMap, kShadowMapUnit);
        glUniform2fv(s.shadowFade, 1, &v.fadeRamp[0]);
    }
    return &s;
}

void SceneRenderer::UseMeshState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed frame: outward faces wind clockwise on screen
    glDisable(GL_BLEND);
}

}  // namespace engine::gl
