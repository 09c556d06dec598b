// How long the gameplay scene takes to load, as the game loads it from the menu: with nothing cached
// (its navigation mesh is baked) and with the mesh kept by an earlier run (read from the cache folder).
// Every iteration is a new world, as a new process has it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Modules.h"
#include "app/Startup.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/Scenes.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Dir() {
    static const fs::path dir = fs::temp_directory_path() / ("ec_loadbench_" + std::to_string(::getpid()));
    return dir;
}

fs::path AssetsDir() {
    const char* env = std::getenv("EC_ASSETS");
    return env && *env ? fs::path(env) : fs::path(EC_SOURCE_DIR) / "assets";
}

/// A started game on the splash, its navigation cache in the benchmark's folder.
std::unique_ptr<engine::World> StartedWorld() {
    game::GameConstants::ResetForNewProcess();
    auto world = std::make_unique<engine::World>();
    app::Options options;
    options.headless = true;
    options.profile = (Dir() / "profile.db").string();
    if (!app::InstallModules(*world, options) || app::StartGame(*world, options, AssetsDir()) != 0)
        return nullptr;
    world->Get<engine::Navigation>()->settings().cacheDir = Dir() / "cache";
    game::GameConstants::levelNo = 1;
    return world;
}

// Out of line, so an instruction profile can take the load alone (--toggle-collect=*TimedLoad*).
[[gnu::noinline]] engine::Result<> TimedLoad(engine::World& world) {
    return world.scenes().LoadSceneNow(game::scene::kGamePlay);
}

void LoadGamePlay(benchmark::State& state, bool warm) {
    engine::Log::SetEcho(false);
    fs::remove_all(Dir());
    if (warm) {
        auto world = StartedWorld();
        if (!world || !world->scenes().LoadSceneNow(game::scene::kGamePlay)) {
            state.SkipWithError("the gameplay scene did not load");
            return;
        }
    }
    int bakes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) fs::remove_all(Dir() / "cache");
        std::unique_ptr<engine::World> world = StartedWorld();
        if (!world) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.ResumeTiming();
        const engine::Result<> loaded = TimedLoad(*world);
        state.PauseTiming();
        if (!loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        bakes += world->Get<engine::Navigation>()->bakeCount();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["bakes_per_load"] = static_cast<double>(bakes) / static_cast<double>(state.iterations());
    fs::remove_all(Dir());
}

void BM_GamePlayLoadCold(benchmark::State& state) {
    LoadGamePlay(state, false);
}
void BM_GamePlayLoadWarm(benchmark::State& state) {
    LoadGamePlay(state, true);
}

BENCHMARK(BM_GamePlayLoadCold)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamePlayLoadWarm)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
