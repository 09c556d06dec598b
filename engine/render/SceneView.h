#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/AssetId.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

/// One mesh to draw this frame, as the renderer sees it: which mesh, placement and material.
struct MeshDraw {
    MeshId mesh = PrimitiveMeshId(PrimitiveShape::Box);
    /// What the shadow map draws for it: the mesh itself, or a far version of it, which throws the same
    /// shadow for fewer triangles and stays the same whichever version the view draws.
    MeshId shadowMesh = PrimitiveMeshId(PrimitiveShape::Box);
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    /// Null for none. It is the drawn material's or model's own, which outlive the frame: a frame's
    /// list of meshes copies no names.
    const TextureId* texture = nullptr;
    bool castsShadow = true;
    /// The component that draws it, which tells the same mesh apart from frame to frame: a caster that
    /// has kept its place a while is drawn into the shadow map's kept part. Null for none: drawn afresh.
    const void* source = nullptr;
};

/// The sun, the ambient light and the distance fog of a view.
struct LightSettings {
    glm::vec3 direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));  ///< where the light travels
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.38f, 0.42f};        ///< from the sky, on faces turned up
    glm::vec3 groundAmbient{0.25f, 0.24f, 0.22f};  ///< thrown back by the ground, on faces turned down
    bool fog = true;
    glm::vec3 fogColor{0.53f, 0.74f, 0.92f};
    float fogStart = 60.0f;
    float fogEnd = 250.0f;
};

/// The sky behind everything: a gradient from the horizon to the zenith and the sun's disc, which
/// stands where the light comes from. Without one the view is cleared to its background colour.
struct SkySettings {
    bool shown = false;
    glm::vec3 zenith{0.22f, 0.5f, 0.87f};
    glm::vec3 horizon{0.8f, 0.9f, 0.97f};
    glm::vec3 sunColor{1.0f, 0.96f, 0.84f};
    float sunSize = 2.5f;  ///< the disc's radius, degrees
};

/// Everything the 3D pass needs from the scene: the camera, the lighting and the sky, then the meshes.
struct SceneView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 background{0.53f, 0.74f, 0.92f, 1.0f};
    LightSettings light;
    SkySettings sky;
    std::vector<MeshDraw> meshes;
};

}  // namespace engine
