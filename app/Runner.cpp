#include "app/Runner.h"

#include <cstdio>

#include "app/AutoplayDays.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/RunLoop.h"
#include "engine/store/ProfileStore.h"

namespace app {

int StartScript(engine::World& world, const Options& options) {
    if (options.script.empty()) return 0;
    engine::Result<Script> parsed = LoadScript(options.script);
    if (!parsed) {
        std::fprintf(stderr, "errandcity: %s\n", parsed.error().c_str());
        return 2;
    }
    ScriptPlayer& script = world.AddSubsystem<ScriptPlayer>(std::move(parsed).value(), options.script);
    script.drawing = !options.headless;
    return 0;
}

int Run(engine::World& world, const Options& options, std::chrono::steady_clock::time_point started) {
    using engine::platform::DisplayMode;
    ScriptPlayer* script = world.Get<ScriptPlayer>();
    engine::platform::RunOptions run;
    run.mode = options.headless ? DisplayMode::Headless
                                : (options.offscreen ? DisplayMode::Offscreen : DisplayMode::Window);
    run.fullscreen = options.fullscreen;
    run.width = options.width;
    run.height = options.height;
    run.screenshot = options.screenshot;
    // Without --frames a run ends with the game, the window, or its script (every script wait has a
    // time-out).
    run.frames = options.frames.value_or(0);
    run.started = started;
    if (script) run.screenshotRequests = [script] { return script->TakeScreenshotRequest(); };

    // A script's timed presses drive the cart through the mall: frame times must not depend on how
    // fast this machine draws, or the cart ends up elsewhere than headless.
    run.fixedFrames = script != nullptr;
    const int code = engine::platform::Run(world, run);
    if (engine::ProfileStore* store = world.Get<engine::ProfileStore>()) store->OnApplicationQuit();
    if (!script || code != 0) return code;

    if (!script->finished()) {
        std::fprintf(stderr, "script failed: %s: stopped before its end\n", options.script.c_str());
        return 1;
    }
    const AutoplayDays* days = world.Get<AutoplayDays>();
    if (days && days->exitCode() != 0) return days->exitCode();
    if (options.autoplay && script->exitCode() == 0) {
        char played[96];
        const int count = days ? days->daysPlayed() : 1;
        std::snprintf(played, sizeof(played), "Autoplay: %d day%s, %.1f s of play", count,
                      count == 1 ? "" : "s", world.time().unscaledTime);
        engine::Log::Info(played);
        engine::Log::Info("Autoplay finished");
    }
    return script->exitCode();
}

}  // namespace app
