#pragma once

namespace engine {

class World;

/// Registers the walking character and its follow camera, with the joystick that walks it.
void InstallKitCharacter(World& world);

}  // namespace engine
