// Errand City: command line, assets, the engine's modules and the frame loop.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AssetsDir.h"
#include "app/CommandLine.h"
#include "app/Modules.h"
#include "app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"
#include "engine/platform/ExecutableDir.h"
#include "engine/store/ProfileStore.h"
#include "game/ads/AdManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GameUtilities.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/Scenes.h"

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    const engine::Result<app::Options> parsed =
        app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::fprintf(stderr, "errandcity: %s\n%s", parsed.error().c_str(), app::UsageText());
        return 2;
    }
    app::Options options = *parsed;
    if (options.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (!options.headless && !options.offscreen && !HasDisplay()) {
        engine::Log::Info("No display found: playing a day by itself, headless (--autoplay)");
        options.headless = true;
        options.autoplay = true;
    }
    if (options.seed) engine::Random::Seed(*options.seed);

    const engine::Result<std::filesystem::path> found =
        app::FindAssetsDir(options.assets, std::getenv("EC_ASSETS"), engine::platform::ExecutableDir());
    if (!found) {
        std::fprintf(stderr, "errandcity: %s\n", found.error().c_str());
        return 1;
    }
    const std::filesystem::path& assets = found.value();

    engine::World world;
    if (!app::InstallModules(world, options)) return 1;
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
    if (!world.scenes().SetAssetsDir(assets)) return 1;

    std::string firstScene = options.scene;
    if (options.autoplay && options.script.empty()) {
        // Plays the day the profile has reached (or the one asked for) with that day's own script: each
        // day's shopping list lies on other shelves.
        const int reached = world.Get<engine::ProfileStore>()->GetInt(game::key::unlocklevel, 1);
        options.day = options.autoplayDay ? options.autoplayDay : std::clamp(reached, 1, 10);
        options.script = (assets / "autoplay" / ("day" + std::to_string(*options.day) + ".txt")).string();
        engine::Log::Info("Autoplay: day " + std::to_string(*options.day));
    }
    // The script watches the log from here on, so a fault while the first scene loads fails it too.
    if (const int code = app::StartScript(world, options); code != 0) return code;
    if (options.day) {
        // Straight into a day: the profile is prepared as the menu would have done.
        game::ApplyFirstRunDefaults(*world.Get<engine::ProfileStore>());
        game::GameConstants::levelNo = *options.day;
        firstScene = game::scene::kGamePlay;
    }
    const engine::Result<> loaded =
        firstScene.empty() ? world.scenes().LoadSceneNow(0) : world.scenes().LoadSceneNow(firstScene);
    if (!loaded) return 1;  // the loader has said what is wrong
    return app::Run(world, options);
}
