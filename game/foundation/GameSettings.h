#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Result.h"
#include "engine/kit/ads/AdSettings.h"

namespace game {

/// The game's settings file (assets/settings.json), read once at start.
struct GameSettings {
    std::string packageName;    ///< the application's id in the app store
    std::string moreAppsUrl;    ///< the maker's developer page
    std::string appDetailsUrl;  ///< the store's app-details address, without query
    /// How the simulated ad network behaves (fill, delays, failures); optional "adNetwork" block.
    engine::ads::AdSettings adNetwork;

    /// Reads the file; a failure names the file and the key.
    static engine::Result<GameSettings> Load(const std::filesystem::path& file);
};

}  // namespace game
