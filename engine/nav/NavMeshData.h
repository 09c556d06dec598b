#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// A baked navigation mesh: the tile grid and one Detour data blob per tile that holds floor.
/// Plain bytes, so it can be cached and turned into any number of runtime meshes.
struct NavMeshData {
    struct Tile {
        int x = 0;
        int z = 0;
        std::vector<unsigned char> data;
    };

    glm::vec3 origin{0.0f};  ///< corner of tile (0, 0)
    float tileWidth = 0.0f;  ///< world size of a tile side
    int tilesX = 0;
    int tilesZ = 0;
    int maxPolysPerTile = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    std::vector<Tile> tiles;
    uint64_t key = 0;  ///< hash of the input the mesh was baked from

    size_t byteSize() const;
};

}  // namespace engine
