#include "app/Runner.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// Until a day can play itself, autoplay runs the opening scenes for this long and stops.
constexpr long kAutoplayFrames = 60 * 30;

}  // namespace

int RunHeadless(engine::World& world, const Options& options) {
    long limit = options.frames.value_or(options.autoplay ? kAutoplayFrames : -1);
    for (long frame = 0; limit < 0 || frame < limit; ++frame) world.Frame(kHeadlessFrame);
    if (options.autoplay) engine::Log::Info("Autoplay finished");
    return 0;
}

int Run(engine::World& world, const Options& options) {
    if (options.headless) return RunHeadless(world, options);
    engine::platform::RunOptions run;
    run.mode = options.offscreen ? engine::platform::DisplayMode::Offscreen : engine::platform::DisplayMode::Window;
    run.fullscreen = options.fullscreen;
    run.width = options.width;
    run.height = options.height;
    run.screenshot = options.screenshot;
    run.frames = static_cast<int>(options.frames.value_or(options.autoplay ? kAutoplayFrames : 0));
    return engine::platform::Run(world, run);
}

}  // namespace app
