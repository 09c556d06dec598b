#include "engine/platform/RunLoop.h"

#include <chrono>
#include <ctime>
#include <optional>

#include <SDL2/SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AudioDeviceOpening.h"
#include "engine/platform/Display.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePacer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/store/ProfileStore.h"

namespace engine::platform {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;

bool GameAskedToQuit(World& world) {
    return engine::Application::Of(world).quitRequested();
}

// A phone may end a backgrounded game without warning: what the player has is written out first.
void SaveForBackground(World& world) {
    if (ProfileStore* store = world.Get<ProfileStore>()) store->OnApplicationBackground();
}

bool Reached(const RunOptions& options, long framesDone) {
    return options.frames > 0 && framesDone >= options.frames;
}

int RunHeadless(World& world, const RunOptions& options) {
    for (long done = 0; !Reached(options, done) && !GameAskedToQuit(world); ++done) world.Frame(kFixedFrame);
    return kExitOk;
}

std::string TimestampedName() {
    const std::time_t now = std::time(nullptr);
    char buf[64];
    std::strftime(buf, sizeof buf, "screenshot-%Y%m%d-%H%M%S.png", std::localtime(&now));
    return buf;
}

bool Capture(World& world, const std::string& path) {
    const int w = world.screen().width, h = world.screen().height;
    if (const Result<> written = gl::WritePng(path, w, h, gl::ReadFramebuffer(w, h)); !written) {
        Log::Error(written.error());
        return false;
    }
    Log::Info("screenshot: wrote " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

// What loading the scene parsed, baked and decoded has been freed but is still held by the allocator:
// handed back before the GL driver moves in on top of it, it does not count twice in the process's peak.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

int RunDisplay(World& world, const RunOptions& options) {
    ReturnFreedMemory();
    Result<std::unique_ptr<Display>> opened = Display::Open(options);
    if (!opened) {
        Log::Error(opened.error());
        return kExitFailure;
    }
    const std::unique_ptr<Display> display = std::move(opened).value();
    Log::Info("display: " + display->description());
    // Offscreen runs have no listener; a window gets the device when there is one, opened once the
    // first frame is shown: loading the mixer beside the first frame would hold back the GL driver's
    // own look-ups behind it.
    std::optional<AudioDeviceOpening> audio;
    EventPump pump(world);
    pump.SetWindowSize(display->WindowSize(), display->DrawableSize());

    gl::GlRenderer& renderer = world.AddSubsystem<gl::GlRenderer>();
    if (const Result<> ready = renderer.Init(); !ready) {
        Log::Error(ready.error());
        return kExitFailure;
    }
    FramePacer pacer(kFixedFrame, world.time().maximumDeltaTime);
    const bool offscreen = display->offscreen();
    int code = kExitOk;
    bool shot = false;
    for (long done = 0; !Reached(options, done); ++done) {
        if (audio) audio->Poll(world);
        pump.Poll();
        if (pump.TakeBackgroundNotice()) SaveForBackground(world);
        if (pump.quitRequested() || GameAskedToQuit(world)) break;
        world.Frame(offscreen || options.fixedFrames ? kFixedFrame : pacer.NextDelta());
        if (pump.TakeScreenshotRequest()) Capture(world, TimestampedName());
        if (options.screenshotRequests) {
            if (const std::string path = options.screenshotRequests();
                !path.empty() && !Capture(world, path)) {
                code = kExitFailure;
            }
        }
        if (!options.screenshot.empty() && Reached(options, done + 1)) {
            shot = true;
            if (!Capture(world, options.screenshot)) code = kExitFailure;
        }
        display->Present();
        if (done == 0 && !offscreen) audio.emplace();
        if (done == 0 && options.started != std::chrono::steady_clock::time_point{}) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - options.started)
                                .count();
            Log::Info("display: first frame shown " + std::to_string(ms) + " ms after start");
        }
        // Also under vsync: some servers take a swap interval and never wait (a virtual X server
        // through EGL), and the loop would draw as fast as it can. Where presenting does wait, the
        // frame has taken its whole time by here and nothing is slept.
        if (!offscreen) pacer.WaitForFrameEnd();
    }
    if (!options.screenshot.empty() && !shot) {
        // Stopped by the game or the window: the picture is of the state it stopped in.
        renderer.OnRender(world);
        if (!Capture(world, options.screenshot)) code = kExitFailure;
    }
    // GL objects must go while their context is alive.
    renderer.Release();
    return code;
}

}  // namespace

int Run(World& world, const RunOptions& options) {
    if (options.mode == DisplayMode::Headless) return RunHeadless(world, options);
    return RunDisplay(world, options);
}

}  // namespace engine::platform
