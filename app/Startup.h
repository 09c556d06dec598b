#pragma once

#include <filesystem>
#include <thread>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

/// What the game does between installing its modules and its first frame: reads the settings file and
/// hands it to the game and the ad SDK, sets the assets folder and the navigation cache folder, turns
/// --autoplay into its days and scripts, starts the script, prepares the profile for --day, and loads
/// the first scene. Returns 0, or the exit code of what went wrong (already said): 1 for bad data, 2
/// for a script that cannot be read.
int StartGame(engine::World& world, Options& options, const std::filesystem::path& assets);

/// Whether StartGame goes straight into a day (a day asked for, or --autoplay by the days' scripts)
/// rather than to the splash and the menu.
bool StartsInADay(const Options& options);

/// Headless, when the game starts straight into a day: its scene file parsed on a thread beside the
/// modules' start, to be joined before StartGame. No thread otherwise.
std::jthread ReadDayAhead(engine::World& world, const Options& options, const std::filesystem::path& assets);

}  // namespace app
