#include "app/Startup.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"
#include "engine/nav/NavDiskCache.h"
#include "engine/nav/Navigation.h"
#include "engine/store/ProfileStore.h"
#include "game/ads/AdManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GameUtilities.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/Scenes.h"

namespace app {

std::filesystem::path AssetsDir(const Options& o) {
    if (!o.assets.empty()) return o.assets;
    if (const char* env = std::getenv("EC_ASSETS"); env && *env) return env;
    return std::filesystem::path(EC_SOURCE_DIR) / "assets";
}

engine::Result<> StartGame(engine::World& world, Options& options) {
    const std::filesystem::path assets = AssetsDir(options);
    const std::filesystem::path settingsFile =
        options.settings.empty() ? assets / "settings.json" : std::filesystem::path(options.settings);
    engine::Result<game::GameSettings> read = game::GameSettings::Load(settingsFile);
    if (!read) {
        engine::Log::Error(read.error());
        return engine::Fail(read.error());
    }
    game::GameSettings settings = std::move(read).value();
    game::GameUtilities::Apply(settings);
    game::AdManager::Apply(settings);
    if (options.seed && !settings.adNetwork.seed) settings.adNetwork.seed = *options.seed;
    world.Get<engine::ads::AdSdk>()->Configure(settings.adNetwork);
    if (engine::Result<> set = world.scenes().SetAssetsDir(assets); !set) return set;
    // A scene that has not changed since the last run is not baked again.
    if (engine::Navigation* nav = world.Get<engine::Navigation>())
        nav->settings().cacheDir = engine::NavDiskCache::DefaultDir();

    std::string firstScene = options.scene;
    if (options.autoplay && options.script.empty()) {
        // Plays the day the profile has reached (or the one asked for) with the built-in script.
        const int reached = world.Get<engine::ProfileStore>()->GetInt(game::key::unlocklevel, 1);
        options.day = options.autoplayDay ? options.autoplayDay : std::clamp(reached, 1, 10);
        options.autoplayLastDay = std::max(options.autoplayLastDay, *options.day);
        options.script = (assets / "autoplay" / "day.txt").string();
        if (options.autoplayLastDay > *options.day) {
            engine::Log::Info("Autoplay: days " + std::to_string(*options.day) + " to " +
                              std::to_string(options.autoplayLastDay));
        }
        engine::Log::Info("Autoplay: day " + std::to_string(*options.day));
    }
    if (options.day) {
        // Straight into a day: the profile is prepared as the menu would have done.
        game::ApplyFirstRunDefaults(*world.Get<engine::ProfileStore>());
        game::GameConstants::levelNo = *options.day;
        firstScene = game::scene::kGamePlay;
    }
    return firstScene.empty() ? world.scenes().LoadSceneNow(0) : world.scenes().LoadSceneNow(firstScene);
}

}  // namespace app
