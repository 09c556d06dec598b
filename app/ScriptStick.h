#pragma once

#include "engine/core/Result.h"

namespace engine {
class World;
}

namespace app {

enum class StickHold {
    Held,  ///< the touch is on the stick (or was let go, when asked)
    Gone,  ///< the stick went away while held (a dialog hid it): the touch is let go
};

/// Holds the walking joystick at (x, y) in -1..1 with a scripted touch (hold = true), or lets it go;
/// `down` remembers whether the touch is on the stick.
/// Fails when the scene has no shown joystick to take hold of.
engine::Result<StickHold> StickStep(engine::World& world, float x, float y, bool hold, bool& down);

}  // namespace app
