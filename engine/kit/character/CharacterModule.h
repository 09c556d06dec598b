#pragma once

namespace engine {

class World;

/// Registers the walking character and its follow camera, with the joystick that walks it, and its
/// figure's animation and footsteps, with the modules the player's prefab needs.
void InstallKitCharacter(World& world);

}  // namespace engine
