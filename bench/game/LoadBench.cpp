// How long the gameplay scene takes to load, as the game loads it from the menu: with nothing cached on
// disk (its navigation mesh is baked, the scene built from its file) and with what an earlier run kept
// (read from the cache folder). Every iteration is a new world, as a day played again has it: files read
// and scenes built before in the process are taken from what the process keeps of them. The new-process
// figure pays for those too: each of its loads runs in a child process of its own, with the caches an
// earlier child kept on disk (navigation mesh, scene record, models, sounds).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Modules.h"
#include "app/Startup.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/render/ModelLibrary.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/Scenes.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Dir() {
    // A child run for the new-process figure works in its parent's folder.
    static const fs::path dir = [] {
        const char* parent = std::getenv("EC_LOADBENCH_DIR");
        return parent && *parent ? fs::path(parent)
                                 : fs::temp_directory_path() / ("ec_loadbench_" + std::to_string(::getpid()));
    }();
    return dir;
}

fs::path AssetsDir() {
    const char* env = std::getenv("EC_ASSETS");
    return env && *env ? fs::path(env) : fs::path(EC_SOURCE_DIR) / "assets";
}

/// A started game on the splash, its caches in the benchmark's folder.
std::unique_ptr<engine::World> StartedWorld() {
    game::GameConstants::ResetForNewProcess();
    engine::synth::KeepStockClipsIn(Dir() / "cache" / "sounds");
    auto world = std::make_unique<engine::World>();
    app::Options options;
    options.headless = true;
    options.profile = (Dir() / "profile.db").string();
    if (!app::InstallModules(*world, options) || app::StartGame(*world, options, AssetsDir()) != 0)
        return nullptr;
    world->Get<engine::Navigation>()->settings().cacheDir = Dir() / "cache";
    world->scenes().SetCacheDir(Dir() / "cache" / "scenes");
    world->Get<engine::ModelLibrary>()->SetCacheDir(Dir() / "cache" / "models");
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

constexpr const char* kChildVariable = "EC_LOADBENCH_CHILD";

/// In the child: the load timed, its seconds (negative when it failed or baked) written to `fd`.
int LoadAsChild(int fd) {
    engine::Log::SetEcho(false);
    // As the game's main() does first when a process starts straight into a day (the one start whose
    // first load is the gameplay scene): the sounds are made, or read from the cache, on a thread of
    // their own beside the start and the load, the menu's music left out.
    engine::synth::KeepStockClipsIn(Dir() / "cache" / "sounds");
    const std::jthread clips = engine::synth::PrepareStockClips(false);
    double seconds = -1;
    if (std::unique_ptr<engine::World> world = StartedWorld()) {
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = static_cast<bool>(TimedLoad(*world));
        const auto end = std::chrono::steady_clock::now();
        if (loaded && world->Get<engine::Navigation>()->bakeCount() == 0)
            seconds = std::chrono::duration<double>(end - start).count();
    }
    return ::write(fd, &seconds, sizeof seconds) == sizeof seconds ? 0 : 1;
}

/// The load as the first of a new process: this program run again, with nothing read before.
double LoadInNewProcess() {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    // Everything the child needs is made before the fork: between fork and exec it only closes and execs.
    const std::string fdVariable = std::string(kChildVariable) + "=" + std::to_string(fds[1]);
    const std::string dirVariable = "EC_LOADBENCH_DIR=" + Dir().string();
    std::vector<char*> environment;
    for (char** e = environ; *e; ++e) environment.push_back(*e);
    environment.push_back(const_cast<char*>(fdVariable.c_str()));
    environment.push_back(const_cast<char*>(dirVariable.c_str()));
    environment.push_back(nullptr);
    char name[] = "load_bench";
    char* const arguments[] = {name, nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (child == 0) {
        ::close(fds[0]);
        ::execve("/proc/self/exe", arguments, environment.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    double seconds = -1;
    if (::read(fds[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_GamePlayLoadNewProcess(benchmark::State& state) {
    engine::Log::SetEcho(false);
    fs::remove_all(Dir());
    // The first child bakes the mesh into the cache folder; the timed ones read it.
    if (LoadInNewProcess() < 0 && LoadInNewProcess() < 0) {
        state.SkipWithError("the gameplay scene did not load with its mesh cached");
        return;
    }
    for (auto _ : state) {
        const double seconds = LoadInNewProcess();
        if (seconds < 0) {
            state.SkipWithError("the gameplay scene did not load with its mesh cached");
            break;
        }
        state.SetIterationTime(seconds);
    }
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
BENCHMARK(BM_GamePlayLoadNewProcess)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The game's start sets its caches in the user's folder before the benchmark moves them to its own:
    // nothing of a benchmark run lands in the user's cache.
    ::setenv("XDG_CACHE_HOME", (Dir() / "user-cache").c_str(), 1);
    if (const char* fd = std::getenv(kChildVariable); fd && *fd) return LoadAsChild(std::atoi(fd));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
