#include "app/Startup.h"

#include <algorithm>
#include <string>

#include "app/AutoplayDays.h"
#include "app/Runner.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScenePlanFile.h"
#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"
#include "engine/nav/NavDiskCache.h"
#include "engine/nav/Navigation.h"
#include "engine/render/ModelFile.h"
#include "engine/render/ModelLibrary.h"
#include "engine/store/ProfileStore.h"
#include "game/ads/AdManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GameUtilities.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/Scenes.h"

namespace app {

bool StartsInADay(const Options& options) {
    return options.day.has_value() || (options.autoplay && options.script.empty());
}

std::jthread ReadDayAhead(engine::World& world, const Options& options, const std::filesystem::path& assets) {
    if (!options.headless || !StartsInADay(options)) return {};
    // A build list that cannot be read is reported by StartGame, which sets the folder again.
    if (!world.scenes().SetAssetsDir(assets)) return {};
    world.scenes().SetCacheDir(engine::ScenePlanFile::DefaultDir());
    return world.scenes().ReadAhead(game::scene::kGamePlay);
}

int StartGame(engine::World& world, Options& options, const std::filesystem::path& assets) {
    const std::filesystem::path settingsFile =
        options.settings.empty() ? assets / "settings.json" : std::filesystem::path(options.settings);
    engine::Result<game::GameSettings> read = game::GameSettings::Load(settingsFile);
    if (!read) {
        engine::Log::Error(read.error());
        return 1;
    }
    game::GameSettings settings = std::move(read).value();
    game::GameUtilities::Apply(settings);
    game::AdManager::Apply(settings);
    if (options.seed && !settings.adNetwork.seed) settings.adNetwork.seed = *options.seed;
    world.Get<engine::ads::AdSdk>()->Configure(settings.adNetwork);
    // Set already when the day's scene was read ahead.
    engine::SceneManager& scenes = world.scenes();
    const bool set = scenes.assetsDir() == assets && !scenes.buildList().empty();
    if (!set && !scenes.SetAssetsDir(assets)) return 1;
    // A scene that has not changed since the last run is not baked, nor built from its file, again.
    if (engine::Navigation* nav = world.Get<engine::Navigation>())
        nav->settings().cacheDir = engine::NavDiskCache::DefaultDir();
    scenes.SetCacheDir(engine::ScenePlanFile::DefaultDir());
    if (engine::ModelLibrary* models = world.Get<engine::ModelLibrary>())
        models->SetCacheDir(engine::ModelFile::DefaultDir());

    std::string firstScene = options.scene;
    const bool autoplayDays = options.autoplay && options.script.empty();
    if (autoplayDays) {
        // Plays the day the profile has reached (or the ones asked for) with each day's own script:
        // each day's shopping list lies on other shelves.
        const int reached = world.Get<engine::ProfileStore>()->GetInt(game::key::unlocklevel, 1);
        options.day = options.autoplayDay ? options.autoplayDay : std::clamp(reached, 1, 10);
        options.autoplayLastDay = std::max(options.autoplayLastDay, *options.day);
        options.script = AutoplayDays::ScriptOf(assets / "autoplay", *options.day).string();
        if (options.autoplayLastDay > *options.day) {
            engine::Log::Info("Autoplay: days " + std::to_string(*options.day) + " to " +
                              std::to_string(options.autoplayLastDay));
        }
        engine::Log::Info("Autoplay: day " + std::to_string(*options.day));
    }
    // The script watches the log from here on, so a fault while the first scene loads fails it too.
    if (const int code = StartScript(world, options); code != 0) return code;
    if (autoplayDays && options.autoplayLastDay > *options.day) {
        world.AddSubsystem<AutoplayDays>(*world.Get<ScriptPlayer>(), assets / "autoplay", *options.day,
                                         options.autoplayLastDay);
    }
    if (options.day) {
        // Straight into a day: the profile is prepared as the menu would have done.
        game::ApplyFirstRunDefaults(*world.Get<engine::ProfileStore>());
        game::GameConstants::levelNo = *options.day;
        firstScene = game::scene::kGamePlay;
    }
    const engine::Result<> loaded =
        firstScene.empty() ? world.scenes().LoadSceneNow(0) : world.scenes().LoadSceneNow(firstScene);
    return loaded ? 0 : 1;  // the loader has said what is wrong
}

}  // namespace app
