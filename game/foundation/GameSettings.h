#pragma once

#include <filesystem>
#include <string>

#include "engine/core/JsonFwd.h"
#include "engine/core/Result.h"
#include "engine/kit/ads/AdSettings.h"

namespace game {

/// The advertising network's unit identifiers, one per placement (32 lowercase hexadecimal digits
/// each), and the targeting keywords sent with a rewarded-video request. Empty without an "ads" block:
/// the game then shows no adverts.
struct AdUnitSettings {
    std::string banner;
    std::string menuInterstitial;
    std::string gameplayInterstitial;
    std::string rewardedVideo;
    std::string rewardedVideoKeywords;
};

/// The game's settings file (assets/settings.json), read once at start.
struct GameSettings {
    std::string packageName;    ///< the application's id in the app store
    std::string moreAppsUrl;    ///< the maker's developer page
    std::string appDetailsUrl;  ///< the store's app-details address, without query
    /// How the simulated ad network behaves (fill, delays, failures); optional "adNetwork" block.
    engine::ads::AdSettings adNetwork;
    /// The optional "ads" block; every key is required when the block is there.
    AdUnitSettings adUnits;

    /// Reads the file; a failure names the file and the key.
    static engine::Result<GameSettings> Load(const std::filesystem::path& file);
    /// The settings in a document already read from `file`.
    static engine::Result<GameSettings> FromJson(const engine::Json& doc, const std::filesystem::path& file);
};

}  // namespace game
