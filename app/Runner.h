#pragma once

#include <chrono>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

/// Reads the script the options name, if any, and adds its player to the world, which from then on
/// fails the run on an undeclared error line; so call it before the first scene loads. Returns 0, or 2
/// with the reason on stderr when the script cannot be read or is malformed.
int StartScript(engine::World& world, const Options& options);

/// Runs the frame loop as the options say (headless, offscreen or in a window), saves the profile at
/// the end and returns the exit code: the loop's, or the script's when one ran. `started`: when the
/// program started, for the log line of the first frame shown.
int Run(engine::World& world, const Options& options,
        std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());

}  // namespace app
