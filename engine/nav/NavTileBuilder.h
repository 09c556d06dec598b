#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Result.h"
#include "engine/nav/NavBakeSettings.h"

namespace engine {

/// Input shared by every tile of one bake: flat vertex floats and one Recast area per triangle.
struct NavBakeInput {
    const float* vertices = nullptr;
    int vertexCount = 0;
    const int* indices = nullptr;
    const unsigned char* areas = nullptr;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    float tileWidth = 0.0f;
    int maxPolysPerTile = 0;
};

/// Runs the Recast pipeline for one tile of the grid: the tile's Detour data, empty when the tile has
/// no floor.
Result<std::vector<unsigned char>> BuildNavTile(const NavBakeInput& input, const NavBakeSettings& settings,
                                                int tileX, int tileZ, const std::vector<int>& triangles);

/// Cells of margin around a tile, so walls just outside it still erode its floor.
int NavTileBorderCells(const NavBakeSettings& settings);

}  // namespace engine
