#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Result.h"

namespace engine {
class Joystick;
class World;
}  // namespace engine

namespace app {

enum class StickHold {
    Held,  ///< the touch is on the stick (or was let go, when asked)
    Gone,  ///< the stick went away while held (a dialog hid it): the touch is let go
};

/// What a scripted hold of the stick keeps from frame to frame: whether the touch is on the stick, and
/// the scene's joysticks, looked for again only when the scene's components or tree have changed.
struct StickState {
    bool down = false;
    std::vector<engine::Joystick*> sticks;
    uint64_t foundAtHierarchy = 0, foundAtComponents = 0;
    bool found = false;
};

/// Holds the walking joystick at (x, y) in -1..1 with a scripted touch (hold = true), or lets it go.
/// Fails when the scene has no shown joystick to take hold of.
engine::Result<StickHold> StickStep(engine::World& world, float x, float y, bool hold, StickState& state);

}  // namespace app
