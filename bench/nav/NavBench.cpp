/*
 * Times two parts of navigation on one generated city: baking its mesh, and running frames of a
 * world filled with agents. City() supplies the same geometry to both, and StreetPoint() gives the
 * agents starts and goals between buildings. Geometry, module and agents are set up before the
 * timed loops start.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavModule.h"
#include "engine/nav/Navigation.h"

namespace engine {
namespace {

// A city block grid: 290 x 220 m of ground and 300 buildings of 8 to 10 m with 4 to 6 m streets between.
constexpr int kBlocksX = 20, kBlocksZ = 15;
constexpr float kPitch = 14.0f;

float BlockX(int x) {
    // Centres the grid on the origin: block 0 lies at (0 - 9.5) * 14 = -133 and block 19 at +133.
    return (static_cast<float>(x) - (kBlocksX - 1) / 2.0f) * kPitch;
}
float BlockZ(int z) {
    return (static_cast<float>(z) - (kBlocksZ - 1) / 2.0f) * kPitch;
}

NavGeometry City() {
    NavGeometry g;
    g.AppendBox({0, -0.5f, 0}, {145, 0.5f, 110}, true);
    for (int z = 0; z < kBlocksZ; ++z) {
        for (int x = 0; x < kBlocksX; ++x) {
            // The sum has the same remainder by 3 as x alone, so half widths cycle 4, 4.5, 5 along
            // x and stay equal along z.
            const float half = 4.0f + static_cast<float>((x * 7 + z * 3) % 3) * 0.5f;
            const float height = 6.0f + static_cast<float>((x + z) % 5) * 4.0f;
            const glm::vec3 center(BlockX(x), height / 2, BlockZ(z));
            g.AppendBox(center, {half, height / 2, half}, false);
        }
    }
    return g;
}

// A point in a street: halfway between two blocks.
glm::vec3 StreetPoint(int i) {
    // x wraps at 19, not 20, so a block x + 1 exists across the street. i = 27 gives x = 8, z = 1:
    // the point (-14, 0, -84).
    const int x = i % (kBlocksX - 1), z = (i / kBlocksX) % kBlocksZ;
    return {BlockX(x) + kPitch / 2, 0, BlockZ(z)};
}

void BM_BakeCity(benchmark::State& state) {
    const NavGeometry city = City();
    NavBakeSettings settings;
    settings.maxThreads = static_cast<int>(state.range(0));
    size_t tiles = 0;
    for (auto _ : state) {
        Result<std::shared_ptr<const NavMeshData>> baked = BakeNavMesh(city, settings);
        if (!baked || !*baked) state.SkipWithError(baked ? "no floor" : baked.error().c_str());
        tiles = baked && *baked ? (*baked)->tiles.size() : 0;
        benchmark::DoNotOptimize(baked);
    }
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["triangles"] = static_cast<double>(city.triangleCount());
}
// Wall time is the measure, since the calling thread's CPU time would miss work done on other
// threads.
BENCHMARK(BM_BakeCity)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CrowdFrame(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    InstallNav(world);
    Navigation& nav = *world.Get<Navigation>();
    if (!nav.Build(City())) state.SkipWithError("bake failed");
    Random::Seed(7);
    std::vector<NavAgent*> agents;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject& o = world.CreateObject("Walker");
        o.transform().SetPosition(StreetPoint(i * 7));
        agents.push_back(&o.AddComponent<NavAgent>());
    }
    int frame = 0;
    for (auto _ : state) {
        // Everyone picks a new street point every two seconds, as the pedestrians do.
        if (frame++ % 60 == 0) {
            for (NavAgent* a : agents) a->SetDestination(StreetPoint(Random::Range(0, kBlocksX * kBlocksZ)));
        }
        world.Frame(1.0f / 30.0f);
    }
    state.counters["agents"] = static_cast<double>(nav.crowd()->count());
}
BENCHMARK(BM_CrowdFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
