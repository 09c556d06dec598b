#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

enum class StickResult {
    Held,     ///< the touch is on the stick (or was let go, when asked)
    Gone,     ///< the stick went away while held (a dialog hid it): the touch is let go
    Missing,  ///< there was no stick to take hold of
};

/// Holds the walking joystick at (x, y) in -1..1 with a scripted touch (hold = true), or lets it go;
/// `down` remembers whether the touch is on the stick. `problem` says why on Missing.
StickResult StickStep(engine::World& world, float x, float y, bool hold, bool& down, std::string& problem);

}  // namespace app
