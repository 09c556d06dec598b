#pragma once

namespace engine {

class World;

/// Registers the render module's component types (cameras, ...) with the world's registry.
void InstallRender(World& world);

}  // namespace engine
