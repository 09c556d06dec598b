#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// The built-in shapes every mesh renderer draws, generated in code.
enum class PrimitiveShape : uint8_t { Box, Sphere, Cylinder, Capsule, Plane, Count };

/// Meshes the renderer draws are known by number: the built-in shapes by their own value, the meshes of
/// loaded models from kFirstModelMesh on (handed out by the ModelLibrary, never reused).
using MeshId = uint32_t;
constexpr MeshId kFirstModelMesh = 64;
constexpr MeshId PrimitiveMeshId(PrimitiveShape shape) {
    return static_cast<MeshId>(shape);
}
/// A round built-in shape with fewer segments, which the renderer draws in its place far away: as
/// many pixels for a fraction of the triangles.
constexpr MeshId CoarsePrimitiveMeshId(PrimitiveShape shape) {
    return 32 + static_cast<MeshId>(shape);
}

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color{1.0f};  ///< multiplied with the material's colour and texture
};

/// Triangles with outward normals: for every triangle (a, b, c), cross(b - a, c - a) points out of the
/// shape, which in our left-handed frame means clockwise as seen from outside.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

struct BoundingSphere;
/// The sphere round the middle of the mesh's box that holds every vertex.
BoundingSphere BoundsOf(const MeshData& mesh);

/// Unit sizes, centred on the origin: box 1 x 1 x 1; sphere diameter 1; cylinder and capsule diameter 1,
/// height 2 along y; plane 10 x 10 in x-z facing up. Count is not a shape (an assert; nothing in release).
/// `coarse` gives the round shapes half their segments (box and plane are the same either way).
MeshData BuildPrimitive(PrimitiveShape shape, bool coarse = false);

}  // namespace engine
