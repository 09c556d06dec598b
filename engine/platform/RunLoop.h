#pragma once

#include "engine/platform/RunOptions.h"

namespace engine {
class World;
}

namespace engine::platform {

/// Exit codes of Run.
enum ExitCode : int { kExitOk = 0, kExitFailure = 1 };

/// The frame loop: runs the world as the options say until the game quits, the window closes or the
/// frame count is reached; the scene should already be loaded. Headless: fixed 1/60 s frames as fast as
/// the machine goes, no SDL at all. Offscreen: full rendering on SDL's offscreen driver, fixed 1/60 s
/// frames. Window: real frame times (capped), vsync, and a sleep that keeps it at 60 Hz at most, F12 writes a
/// screenshot. kExitFailure when the display, the renderer or a screenshot fails (the reason is logged).
int Run(World& world, const RunOptions& options);

}  // namespace engine::platform
