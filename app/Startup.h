#pragma once

#include <filesystem>

#include "app/CommandLine.h"
#include "engine/core/Result.h"

namespace engine {
class World;
}

namespace app {

/// The assets folder: --assets, else $EC_ASSETS, else the source tree's.
std::filesystem::path AssetsDir(const Options& options);

/// What the game does between installing its modules and its first frame: reads the settings file and
/// hands it to the game and the ad SDK, sets the assets folder and the navigation cache folder, turns
/// --autoplay into its day and script, prepares the profile for --day, and loads the first scene. Fails with
/// what is wrong (already logged).
engine::Result<> StartGame(engine::World& world, Options& options);

}  // namespace app
