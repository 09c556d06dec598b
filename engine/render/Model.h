#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/AssetId.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture.h"

namespace engine {

/// The triangles of one mesh that share a texture: one draw.
struct MeshPart {
    MeshId id = 0;  ///< handed out by the ModelLibrary that holds the model
    MeshData data;
    TextureId texture;  ///< empty: the vertex colours alone
};

/// A mesh named "<name>_far" in a model file is the far version of the mesh named "<name>" in the same
/// file: fewer triangles with the same look, drawn in its place once the model is small in the view.
inline constexpr std::string_view kFarMeshSuffix = "_far";

/// A mesh of a model, as a node refers to it.
struct ModelMesh {
    std::string name;
    std::vector<MeshPart> parts;
    int farMesh = -1;  ///< index into Model::meshes of its far version, -1 for none
    /// Model::radius in this mesh's own units, as the first node that draws it stands at rest: scaled
    /// by where it is drawn, it says how large the whole model stands there.
    float modelRadius = 0.0f;
    /// Model::droppedDetail in the same units.
    float modelDetail = 0.0f;
    /// Of a far version: the largest detail it leaves out, in its own units, as the file says ("extras":
    /// {"droppedDetail": SIZE}); 0 when it does not say.
    float droppedDetail = 0.0f;
};

/// A node of a model: named, placed relative to its parent, optionally drawing one mesh.
struct ModelNode {
    std::string name;
    int parent = -1;  ///< node index, -1 for a root
    std::vector<int> children;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;  ///< index into Model::meshes, -1 for none
};

/// A picture of a model as its file holds it (PNG bytes), decoded when something first draws it.
struct EncodedImage {
    std::string name;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
};

/// A model in the game's own axes (y up, z forward, x right): nodes, meshes and the images they use.
struct Model {
    std::string name;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  ///< nodes of the model's scene, in file order
    std::vector<ModelMesh> meshes;
    /// Half the diagonal of the box round every mesh of the model as its nodes place them at rest:
    /// how large the model stands in a view, for choosing its far meshes.
    float radius = 0.0f;
    /// The largest detail any of its far versions leaves out: where that is too small to see, the model
    /// is drawn far whatever its size. 0 when none says.
    float droppedDetail = 0.0f;
    /// Images of the file, named "<model>.glb#<index>"; the mesh parts refer to them by those names.
    std::vector<Texture> textures;
    /// The same images not yet decoded, named as `textures` would name them (read with GlbImages::Encoded).
    std::vector<EncodedImage> images;
};

}  // namespace engine
