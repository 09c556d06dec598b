#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_access.hpp>

#include "engine/render/QualityPreset.h"
#include "engine/render/SceneView.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/LitShader.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SkyRenderer.h"
#include "engine/render/gl/TextureCache.h"

namespace engine::gl {

/// The 3D pass: a directional sun with an optional shadow map, hemispheric ambient and distance fog.
/// Meshes are grouped by mesh and texture and each group is one instanced draw call; opaque groups go
/// front to back. The sky fills what the opaque meshes leave, before the see-through ones are blended
/// over it.
class SceneRenderer {
public:
    /// The vertices of a model's mesh by id; null when there is none.
    using MeshSource = std::function<const MeshData*(MeshId id)>;

    /// Needs a current GL context; fails when the shaders do not build.
    static Result<std::unique_ptr<SceneRenderer>> Create();

    /// Clears to the background and draws the view's meshes as the quality preset says (shadows, draw
    /// distance). Drops from `view.meshes` those that cannot show.
    void Draw(SceneView& view, TextureCache& textures, int width, int height, const QualityPreset& quality);
    void SetMeshSource(MeshSource source) { source_ = std::move(source); }
    /// Hands the driver the 3D pass in runs of about this many triangles as they are issued (0: in
    /// one piece, at the end of the frame). A software renderer draws what it has been handed on its
    /// other threads while this one goes on with the rest; a tiled GPU would pay for each run by
    /// writing its tiles out and reading them back.
    void SetFlushTriangles(long triangles) { flushTriangles_ = triangles; }
    /// Draw calls issued by the last Draw, the shadow map's among them.
    int lastDrawCalls() const { return drawCalls_; }
    /// Triangles sent by the last Draw (before the GPU drops those facing away).
    long lastTriangles() const { return triangles_; }
    /// Whether the last Draw cast shadows.
    bool lastShadowed() const { return shadowed_; }
    /// How often the kept part of the shadow map, what stands still, has been drawn anew.
    int shadowRebakes() const { return rebakes_; }

private:
    SceneRenderer() = default;
    /// What the shaders read of a mesh drawn once: its model matrix as three rows (an affine matrix's
    /// fourth is always the same; each row read costs a software renderer at every vertex) and colour.
    struct Instance {
        Instance(const glm::mat4& model, const glm::vec4& colour)
            : rows{glm::row(model, 0), glm::row(model, 1), glm::row(model, 2)}, color(colour) {}
        glm::vec4 rows[3];
        glm::vec4 color;
    };
    /// A run of instances with one mesh (and, in the view, one texture): one draw call.
    struct Group {
        size_t first, last;  ///< into the instances
        float nearest;       ///< squared distance from the camera to its nearest instance's centre
        bool seeThrough;
        bool receivesShadow;  ///< some of it lies within the shadows' distance
    };
    /// A mesh of the view in drawing order.
    struct Order {
        uint32_t index;  ///< into view.meshes
        float distance;  ///< squared, from the camera to the mesh's centre
        bool receivesShadow = false;
    };

    /// The GPU copy of a mesh, uploaded on first use; null for an id nothing knows.
    const GpuMesh* Mesh(MeshId id);

    /// A shadow caster of the view, told apart from frame to frame by what draws it and its mesh.
    struct CasterState {
        const void* source;
        MeshId mesh;
        glm::mat4 model;
        uint32_t stillFrames;  ///< frames in a row it has kept its place
        uint32_t seenFrames;   ///< frames in a row it has been in the view's list
        uint32_t index;        ///< into view.meshes
        bool kept;             ///< drawn into the kept map
        bool restless;         ///< has moved again after standing still, or after settling in
    };

    /// Draws the casters into the shadow map and returns the map to sample, or 0 for none. Casters that
    /// stand still are kept in a map of their own, drawn anew only when the map's place or one of them
    /// changes; the others are drawn over a copy of it each frame.
    /// Builds the shadows' depth shader at the first shadow map; false when it does not build.
    bool DepthReady();
    GLuint DrawShadowMap(const SceneView& view, const QualityPreset& quality, const glm::mat4& lightViewProj,
                         const glm::vec3& lightDir);
    /// Finds the view's casters and how long each has stood still; true when the kept map still holds
    /// just what it did, and marks those it holds.
    bool TrackCasters(const SceneView& view, const glm::mat4& lightViewProj, int mapSize);
    /// Draws the meshes listed in casterOrder_ into the bound map.
    void DrawCasters(const SceneView& view, const glm::mat4& lightViewProj);
    /// Works out the frame's values for the lit shaders' uniforms and binds the shadow map.
    /// `lightDir` is the sun's direction, normalised.
    void PrepareLitShaders(const SceneView& view, const QualityPreset& quality, ShadowFilter filter,
                           const glm::vec3& lightDir, const glm::mat4& lightViewProj, float texelSize);
    /// Makes a lit variant the current program, built the first time a frame needs it and given the
    /// frame's uniforms the first time this frame; null when it did not build (said once).
    /// `variant`: 1 when textured, plus 2 when faceted. `current` is the program in use, updated.
    const LitShader* UseLit(size_t variant, ShadowFilter filter, GLuint& current);
    void UseMeshState();
    void BindInstances(const GlBuffer& buffer, size_t first);

    // [textured + 2 * faceted][ShadowFilter]: a quality level uses some of the twelve, and each built
    // program holds megabytes of the driver's memory.
    static constexpr size_t kLitVariants = 4;
    std::array<std::array<LitShader, kShadowFilters>, kLitVariants> lit_;
    std::array<std::array<bool, kShadowFilters>, kLitVariants> litTried_{};
    // The frame whose uniforms each variant holds.
    std::array<std::array<uint32_t, kShadowFilters>, kLitVariants> litFrame_{};
    uint32_t frame_ = 0;
    /// What the lit shaders' uniforms hold this frame.
    struct LitFrame {
        glm::mat4 viewProj{1.0f}, shadowMatrix{1.0f};
        glm::vec4 depthRow{0.0f};
        glm::vec3 lightDir{0.0f}, lightColor{0.0f}, skyAmbient{0.0f}, groundAmbient{0.0f}, fogColor{0.0f};
        glm::vec2 fogRamp{0.0f}, fadeRamp{0.0f};
        float shadowOffset = 0.0f;
    } litFrameValues_;
    ShaderProgram depth_;
    GLint uDepthViewProj_ = -1;
    bool depthTried_ = false;
    ShadowMap shadowMap_;
    ShadowMap keptMap_;
    std::vector<CasterState> casterStates_, lastCasterStates_, kept_;
    glm::mat4 keptViewProj_{0.0f};
    // shadowMap_ holds the kept map but for `moversRect_`, the texels the moving casters were last
    // drawn over: only those are copied back before they are drawn again.
    bool holdsKept_ = false;
    glm::ivec4 moversRect_{0};
    int keptSize_ = 0;
    int rebakes_ = 0;
    int framesSinceKept_ = 0;
    GLuint shadowTexture_ = 0;
    std::unique_ptr<SkyRenderer> sky_;
    MeshSource source_;
    // A failed lookup stays as an empty slot so it is looked for once.
    std::unordered_map<MeshId, std::optional<GpuMesh>> meshes_;
    GlBuffer instanceBuffer_;
    GlBuffer casterBuffer_;
    std::vector<Order> order_;
    std::vector<Instance> instances_;
    std::vector<Group> groups_;
    std::vector<Order> casterOrder_;
    std::vector<Instance> casters_;
    std::vector<Group> casterGroups_;
    int drawCalls_ = 0;
    long triangles_ = 0;
    long flushTriangles_ = 0;
    bool shadowed_ = false;
};

}  // namespace engine::gl
