#pragma once

namespace engine {

class World;

/// Registers the kit's component types (the tween mover, vehicles, walking character, joystick) and
/// adds the advertising SDK.
void InstallKit(World& world);

}  // namespace engine
