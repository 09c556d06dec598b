// Frame cost of the engine core: per-frame components, waiting sequences (none due, and a few due in
// every frame) and scene loading.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

// The load benchmark's scene file names this type too, so one component serves both the frame cost
// and the load cost.
struct Spinner : Component {
    EC_COMPONENT(Spinner)
    float angle = 0.0f;
    float speed = 1.0f;
    void OnFrame() override { angle += speed * world().time().deltaTime; }
    template <class B>
    static void Describe(B& b) {
        // Ties the "speed" key of a scene file to the member, so the generated scene's 2 replaces
        // the default 1; `angle` has no key and starts at 0.
        b.Field("speed", &Spinner::speed);
    }
};

struct Waiter : Component {
    Sequence Loop(float seconds = 1000.0f) {
        // Never finishes, so the number of live sequences stays constant. At 0.016 s a frame, the
        // default 1000 s comes due only after about 62,500 frames.
        for (;;) co_await Wait{seconds};
    }
};

void FrameOf1000Objects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("O" + std::to_string(i)).AddComponent<Spinner>();
    // One frame outside the timing, so that first-frame work stays out of the figure.
    world.Frame(0.016f);
    for (auto _ : state) world.Frame(0.016f);
}
BENCHMARK(FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

void Resume10000WaitingSequences(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) {
        auto& w = world.CreateObject("W").AddComponent<Waiter>();
        w.StartSequence(w.Loop());
    }
    for (auto _ : state) world.Frame(0.016f);
}
BENCHMARK(Resume10000WaitingSequences)->Unit(benchmark::kMicrosecond);

// Waits of every length up to a second: a few end in every frame, so every frame walks them all.
void Resume10000SequencesAFewDueEachFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) {
        auto& w = world.CreateObject("W").AddComponent<Waiter>();
        // `i % 60` spreads the waits from 0.016 s (one frame) to 0.96 s (60 frames), with 166 or
        // 167 waiters on each length.
        w.StartSequence(w.Loop(0.016f * static_cast<float>(1 + i % 60)));
    }
    for (auto _ : state) world.Frame(0.016f);
}
BENCHMARK(Resume10000SequencesAFewDueEachFrame)->Unit(benchmark::kMicrosecond);

void Load5000ObjectScene(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "ec_bench_scene";
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/build.json") << R"({"scenes": [{"name": "Big", "file": "Big.json"}]})";
    {
        // The inner scope closes the stream, which flushes the file before the world reads it.
        std::ofstream out(dir / "scenes/Big.json");
        out << "{\"objects\": [";
        // 50 blocks of one parent and 99 children make the 5000 objects; only the 4950 children
        // carry a Spinner.
        for (int block = 0; block < 50; ++block) {
            out << (block ? "," : "") << "{\"name\": \"Block" << block << "\", \"children\": [";
            for (int i = 0; i < 99; ++i) {
                out << (i ? "," : "") << "{\"name\": \"B" << i << "\", \"position\": [" << i << ", 0, "
                    << block << "], \"components\": [{\"type\": \"Spinner\", \"speed\": 2}]}";
            }
            out << "]}";
        }
        out << "]}";
    }
    World world;
    // Must come before the load, which looks up the file's "Spinner" by its registered name.
    world.registry().Register<Spinner>();
    // After an error here the timed loop runs no iterations, and control still reaches the
    // folder's removal.
    if (!world.scenes().SetAssetsDir(dir)) state.SkipWithError("no build list");
    for (auto _ : state) {
        if (!world.scenes().LoadSceneNow("Big")) state.SkipWithError("load failed");
    }
    fs::remove_all(dir);
}
BENCHMARK(Load5000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
