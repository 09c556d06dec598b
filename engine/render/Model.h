#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

/// A mesh of a model, as a node refers to it.
struct ModelMesh {
    std::string name;
    std::vector<MeshPart> parts;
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
    /// Images of the file, named "<model>.glb#<index>"; the mesh parts refer to them by those names.
    std::vector<Texture> textures;
    /// The same images not yet decoded, named as `textures` would name them (read with GlbImages::Encoded).
    std::vector<EncodedImage> images;
};

}  // namespace engine
