#pragma once

namespace engine {

class World;

/// Registers the render module's component types (cameras, materials, mesh renderers) and adds the
/// TextureLibrary.
void InstallRender(World& world);

}  // namespace engine
