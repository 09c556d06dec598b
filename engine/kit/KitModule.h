#pragma once

namespace engine {

class World;

/// Registers the kit's component types (the tween mover, ...) with the world's registry.
void InstallKit(World& world);

}  // namespace engine
