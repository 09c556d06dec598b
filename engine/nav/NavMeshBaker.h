#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

/// Bakes the triangle soup into a tiled Detour navigation mesh. Pure: same input, same bytes.
/// Bad input (indices out of range, non-finite vertices, bad settings) fails with a message. A null mesh
/// and no failure: the input has no walkable floor (an empty level).
Result<std::shared_ptr<const NavMeshData>> BakeNavMesh(const NavGeometry& geometry,
                                                       const NavBakeSettings& settings);

/// Hash of everything a bake depends on; equal keys give equal meshes.
uint64_t NavBakeKey(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace engine
