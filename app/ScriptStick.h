#pragma once

#include "engine/core/Result.h"

namespace engine {
class World;
}

namespace app {

/// Holds the walking joystick at (x, y) in -1..1 with a scripted touch (hold = true), or lets it go;
/// `down` remembers whether the touch is on the stick.
/// Fails when the scene has no shown joystick.
engine::Result<> StickStep(engine::World& world, float x, float y, bool hold, bool& down);

}  // namespace app
