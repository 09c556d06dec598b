#pragma once

namespace engine {

class World;

/// Registers the physics component types and adds the physics world and taps on objects (and input,
/// when the world has none yet).
void InstallPhysics(World& world);

}  // namespace engine
