#pragma once

namespace engine {

class World;

/// Registers the physics component types and adds the physics world (and input, when the world has
/// none yet). Taps on objects are the tap module's (InstallTap).
void InstallPhysics(World& world);

}  // namespace engine
