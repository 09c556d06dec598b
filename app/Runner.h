#pragma once

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

/// Runs the frame loop as the options say (headless, offscreen or in a window), saves the profile at
/// the end and returns the exit code: the loop's, or the script's when one ran.
int Run(engine::World& world, const Options& options);

}  // namespace app
