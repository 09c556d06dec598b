#pragma once

#include "engine/platform/RunOptions.h"

namespace engine {
class World;
}

namespace engine::platform {

/// Exit codes of Run.
enum ExitCode : int { kExitOk = 0, kExitFailure = 1, kExitNoDisplay = 3 };

/// Runs the world's frame loop as the options say, until the game quits, the window closes or the frame
/// count is reached; the scene should already be loaded. Headless: fixed 1/60 s frames, no SDL video.
/// Offscreen: full rendering on SDL's offscreen driver, fixed 1/60 s frames. Window: real frame times
/// (capped), vsync or a 60 Hz sleep, F12 writes a screenshot. Returns an ExitCode; kExitNoDisplay when a
/// window was asked for and there is no display (the caller may fall back to headless).
int Run(World& world, const RunOptions& options);

}  // namespace engine::platform
