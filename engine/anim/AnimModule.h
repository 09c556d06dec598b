#pragma once

namespace engine {

class World;

/// Registers Animation and Animator with the world's registry.
void InstallAnim(World& world);

}  // namespace engine
