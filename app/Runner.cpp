#include "app/Runner.h"

#include <cstdio>

#include "app/AutoplayDays.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/store/ProfileStore.h"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// Without --frames a run ends with the game, the window, or its script (every script wait has a time-out).
long FrameLimit(const Options& options) {
    return options.frames.value_or(-1);
}

}  // namespace

int RunHeadless(engine::World& world, const Options& options) {
    const long limit = FrameLimit(options);
    engine::Application& application = engine::Application::Of(world);
    for (long frame = 0; (limit < 0 || frame < limit) && !application.quitRequested(); ++frame) {
        world.Frame(kHeadlessFrame);
    }
    return 0;
}

int Run(engine::World& world, const Options& options, std::chrono::steady_clock::time_point started) {
    ScriptPlayer* script = nullptr;
    if (!options.script.empty()) {
        engine::Result<Script> parsed = LoadScript(options.script);
        if (!parsed) {
            std::fprintf(stderr, "errandcity: %s\n", parsed.error().c_str());
            return 2;
        }
        script = &world.AddSubsystem<ScriptPlayer>(std::move(parsed).value(), options.script);
        script->drawing = !options.headless;
    }
    AutoplayDays* days = nullptr;
    if (script && options.autoplay && options.day && options.autoplayLastDay > *options.day)
        days = &world.AddSubsystem<AutoplayDays>(*script, *options.day, options.autoplayLastDay);

    int code = 0;
    if (options.headless) {
        code = RunHeadless(world, options);
    } else {
        engine::platform::RunOptions run;
        run.mode = options.offscreen ? engine::platform::DisplayMode::Offscreen
                                     : engine::platform::DisplayMode::Window;
        run.fullscreen = options.fullscreen;
        run.width = options.width;
        run.height = options.height;
        run.screenshot = options.screenshot;
        run.frames = static_cast<int>(std::max(0L, FrameLimit(options)));
        run.started = started;
        if (script) run.screenshotRequests = [script] { return script->TakeScreenshotRequest(); };
        code = engine::platform::Run(world, run);
    }
    if (engine::ProfileStore* store = world.Get<engine::ProfileStore>()) store->OnApplicationQuit();

    if (script && code == 0) {
        if (options.autoplay && script->finished() && script->exitCode() == 0) {
            char played[96];
            const int count = days ? days->daysPlayed() : 1;
            std::snprintf(played, sizeof(played), "Autoplay: %d day%s, %.1f s of play", count,
                          count == 1 ? "" : "s", world.time().unscaledTime);
            engine::Log::Info(played);
            engine::Log::Info("Autoplay finished");
        }
        if (!script->finished()) {
            std::fprintf(stderr, "script failed: %s: stopped before its end\n", options.script.c_str());
            return 1;
        }
        return script->exitCode();
    }
    return code;
}

}  // namespace app
