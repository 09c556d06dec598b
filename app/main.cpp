// Errand City: command line, assets, the engine's modules and the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/AssetsDir.h"
#include "app/CommandLine.h"
#include "app/Modules.h"
#include "app/Runner.h"
#include "app/Startup.h"
#include "engine/audio/ClipFile.h"
#include "engine/audio/Synth.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/ExecutableDir.h"
#include "engine/platform/sdl/DisplayLibraries.h"

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

int Play(app::Options& options, std::chrono::steady_clock::time_point started) {
    // A window or an offscreen surface is coming: its libraries load beside the scene.
    const std::jthread display =
        options.headless ? std::jthread() : engine::platform::PreloadDisplayLibraries();

    const engine::Result<std::filesystem::path> found =
        app::FindAssetsDir(options.assets, std::getenv("EC_ASSETS"), engine::platform::ExecutableDir());
    if (!found) {
        std::fprintf(stderr, "errandcity: %s\n", found.error().c_str());
        return 1;
    }
    const std::filesystem::path& assets = found.value();

    // The sounds are synthesized beside the start and the first scene, not when each is first played,
    // and the long ones kept for the next start. Headless and straight into a day, the menu's music is
    // left until a menu plays it, if ever.
    engine::synth::KeepStockClipsIn(engine::ClipFile::DefaultDir());
    const std::jthread clips =
        engine::synth::PrepareStockClips(!(options.headless && app::StartsInADay(options)));
    engine::World world;
    std::jthread day = app::ReadDayAhead(world, options, assets);
    if (!app::InstallModules(world, options)) return 1;
    if (day.joinable()) day.join();
    if (options.quality) engine::Application::Of(world).SetQualityLevel(*options.quality);
    if (const int code = app::StartGame(world, options, assets); code != 0) return code;
    return app::Run(world, options, started);
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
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
    const int code = Play(options, started);
    // What is left once the game has stopped is memory alone: the profile was closed with the world and
    // the log flushed line by line. The process-wide caches (parsed scenes, model files, sounds) go back
    // to the system whole rather than freed piece by piece. Under the sanitizers the exit runs in full,
    // so that the leak check still sees everything.
    if (!kSanitized) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
