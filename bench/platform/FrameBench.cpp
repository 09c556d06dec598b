// Frame time at 1280 x 720 on the offscreen GL surface: the demo scene, a generated city of 500
// objects with the demo's widget panel, and the game's day scene as the game installs it, at each
// graphics quality level. Reports median and 99th percentile over 600 frames, each finished on the GPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include <epoxy/gl.h>

#include "app/Modules.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlatformModule.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiModule.h"

namespace {

using namespace engine;

std::filesystem::path AssetsDir() {
    const char* env = std::getenv("EC_ASSETS");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(EC_SOURCE_DIR) / "assets";
}

void AddCity(World& world, int count) {
    SceneObject& materials = world.CreateObject("City Materials");
    std::vector<Material*> palette;
    for (int i = 0; i < 6; ++i) {
        SceneObject& m = world.CreateObject("M" + std::to_string(i), &materials);
        Material& mat = m.AddComponent<Material>();
        mat.SetColor({0.3f + 0.1f * static_cast<float>(i), 0.5f, 0.8f - 0.1f * static_cast<float>(i), 1.0f});
        palette.push_back(&mat);
    }
    SceneObject& city = world.CreateObject("City");
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Box, MeshKind::Box, MeshKind::Cylinder,
                              MeshKind::Sphere};
    for (int i = 0; i < count; ++i) {
        SceneObject& o = world.CreateObject("B" + std::to_string(i), &city);
        const float x = static_cast<float>(i % 25) * 6.0f - 72.0f,
                    z = static_cast<float>(i / 25) * 6.0f + 4.0f;
        const float h = 1.0f + static_cast<float>((i * 7) % 9);
        o.transform().SetPosition({x, h * 0.5f, z});
        o.transform().SetLocalScale({3.0f, h, 3.0f});
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.mesh = kinds[i % 5];
        r.overrideColor = true;
        r.color = palette[static_cast<size_t>(i) % palette.size()]->color();
    }
}

enum class Scene { Demo, City, Day };

// CPU time of a clock, in milliseconds: the process's (the driver's drawing threads with it) or the
// calling thread's. On a shared machine these move far less than the frame's wall time does.
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void RunFrames(benchmark::State& state, Scene scene, int quality) {
    platform::RunOptions options;
    options.mode = platform::DisplayMode::Offscreen;
    Result<std::unique_ptr<platform::Display>> opened = platform::Display::Open(options);
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    const std::unique_ptr<platform::Display> display = std::move(opened).value();
    World world;
    world.screen() = {1280, 720};
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "ec_frame_bench.db";
    if (scene == Scene::Day) {
        app::Options game;
        game.profile = profile.string();
        app::InstallModules(world, game);
    } else {
        InstallRender(world);
        InstallUi(world);
        InstallAudio(world);
        InstallPlatform(world);
    }
    if (Result<> loaded = world.scenes().SetAssetsDir(AssetsDir()); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    if (Result<> loaded = world.scenes().LoadSceneNow(scene == Scene::Day ? "GamePlay" : "Demo"); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    if (scene == Scene::City) AddCity(world, 500);
    Application::Of(world).SetQualityLevel(quality);
    auto& renderer = world.AddSubsystem<gl::GlRenderer>();
    if (const Result<> ready = renderer.Init(); !ready) {
        state.SkipWithError(ready.error().c_str());
        return;
    }
    std::vector<double> ms;
    double cpu = 0.0, mainCpu = 0.0;
    for (auto _ : state) {
        ms.clear();
        const double cpu0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID), main0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        for (int f = 0; f < 600; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            world.Frame(1.0f / 60.0f);
            glFinish();  // count the drawing, not just its submission
            display->Present();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        cpu = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / static_cast<double>(ms.size());
        mainCpu = (CpuMs(CLOCK_THREAD_CPUTIME_ID) - main0) / static_cast<double>(ms.size());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    // CPU a frame, on average: the whole process, and the thread that calls GL (the critical path).
    state.counters["cpu_ms"] = cpu;
    state.counters["main_cpu_ms"] = mainCpu;
    state.counters["draw_calls"] = renderer.lastDrawCalls();
    state.counters["triangles"] = static_cast<double>(renderer.lastTriangles());
    // How often the shadow map's part for what stands still was drawn anew over the whole run.
    state.counters["shadow_rebakes"] = renderer.shadowRebakes();
    renderer.Release();
    std::filesystem::remove(profile);
}

// The argument is the quality level.
void BM_DemoScene(benchmark::State& state) {
    RunFrames(state, Scene::Demo, static_cast<int>(state.range(0)));
}
void BM_City500(benchmark::State& state) {
    RunFrames(state, Scene::City, static_cast<int>(state.range(0)));
}
void BM_DayScene(benchmark::State& state) {
    RunFrames(state, Scene::Day, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_DemoScene)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_City500)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayScene)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
