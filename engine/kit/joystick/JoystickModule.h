#pragma once

namespace engine {

class World;

/// Registers the on-screen joystick and adds the router that feeds it touches.
void InstallKitJoystick(World& world);

}  // namespace engine
