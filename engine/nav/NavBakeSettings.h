#pragma once

#include "engine/core/Result.h"

namespace engine {

/// How a navigation mesh is baked. Lengths in metres, angles in degrees.
struct NavBakeSettings {
    float cellSize = 0.3f;     ///< horizontal voxel size
    float cellHeight = 0.2f;   ///< vertical voxel size
    float agentRadius = 0.5f;  ///< walls are kept this far from the walkable area
    float agentHeight = 2.0f;  ///< the clearance needed under an overhang
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    int tileSize = 64;           ///< cells per tile side; tiles bake independently, in parallel
    float minRegionSize = 2.0f;  ///< smaller islands of floor are dropped (metres, side of a square)
    int maxThreads = 4;

    /// Fails with the first value that is not usable.
    Result<> Check() const;
};

}  // namespace engine
