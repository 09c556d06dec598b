#pragma once

#include <chrono>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

/// Runs the frame loop as the options say (headless, offscreen or in a window) and returns the exit code.
/// `started`: when the program started, for the log line of the first frame shown.
int Run(engine::World& world, const Options& options,
        std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());

/// Headless: fixed 1/60 s frames as fast as the machine goes, until the frame count, the end of the
/// autoplay or a quit.
int RunHeadless(engine::World& world, const Options& options);

}  // namespace app
