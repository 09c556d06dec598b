// The whole day frame against its world on the bare libraries. The first loop plays frames of the real
// gameplay scene headless (game logic, physics and every pedestrian on the navigation mesh); the second
// steps the same bodies on a bare Bullet world and the same walkers on a bare DetourCrowd over the same
// mesh (with the game's avoidance settings and crowd clock, parked where the game parks them), sent where
// the game sends them, with the same step lengths; the two are timed frame by frame. The ratio of the two
// frame times is what the engine and the game cost on top; the goal is at most 1.15.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/Modules.h"
#include "bench/shared/BareCrowd.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiTap.h"
#include "game/foundation/GameConstants.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;  // the world's physics step
constexpr int kFrames = 600;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// The same bodies in a world of their own, sharing the scene's shapes: statics stay, dynamics fall and
/// settle as they do in the game.
struct BareBullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;

    explicit BareBullet(btDiscreteDynamicsWorld& from) {
        world.setGravity(from.getGravity());
        const btCollisionObjectArray& all = from.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const btCollisionObject* o = all[i];
            if (const btRigidBody* rb = btRigidBody::upcast(o); rb && rb->getInvMass() > 0.0f) {
                const btScalar mass = 1.0f / rb->getInvMass();
                btVector3 inertia(0, 0, 0);
                rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
                motions.push_back(std::make_unique<btDefaultMotionState>(rb->getWorldTransform()));
                btRigidBody::btRigidBodyConstructionInfo info(
                    mass, motions.back().get(), const_cast<btCollisionShape*>(rb->getCollisionShape()),
                    inertia);
                auto body = std::make_unique<btRigidBody>(info);
                body->setDamping(rb->getLinearDamping(), rb->getAngularDamping());
                world.addRigidBody(body.get());
                objects.push_back(std::move(body));
                continue;
            }
            auto copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
            copy->setWorldTransform(o->getWorldTransform());
            copy->setCollisionFlags(o->getCollisionFlags());
            world.addCollisionObject(copy.get());
            objects.push_back(std::move(copy));
        }
    }
    ~BareBullet() {
        for (auto& o : objects) {
            if (btRigidBody* rb = btRigidBody::upcast(o.get()))
                world.removeRigidBody(rb);
            else
                world.removeCollisionObject(o.get());
        }
    }
};

void BM_DayFrameAgainstBareLibraries(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "ec_crowd_bench.db";
    std::filesystem::remove(profile);
    engine::World world;
    app::Options options;
    options.headless = true;
    options.profile = profile.string();
    if (!app::InstallModules(world, options)) {
        state.SkipWithError("the game's modules did not install");
        return;
    }
    if (!world.scenes().SetAssetsDir(EC_SOURCE_DIR "/assets")) {
        state.SkipWithError("no assets");
        return;
    }
    game::GameConstants::levelNo = 1;
    if (const engine::Result<> loaded = world.scenes().LoadSceneNow("GamePlay"); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    // In play, as after the objective's OK, and past the first frames (everyone has a destination).
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    engine::SceneObject* ok = world.Find("Canvas/ObjectiveDialog/OkButton");
    if (!ok || !engine::ui::Tap(world, *ok)) {
        state.SkipWithError("no objective dialog to start the day");
        return;
    }
    for (int i = 0; i < 60; ++i) world.Frame(kFrame);
    engine::Navigation* nav = world.Get<engine::Navigation>();
    engine::PhysicsWorld* physics = world.Get<engine::PhysicsWorld>();
    if (!nav || !nav->mesh() || !nav->crowd() || !physics) {
        state.SkipWithError("no navigation mesh, crowd or physics in the day scene");
        return;
    }
    double dayMs = 0.0, bareMs = 0.0;
    int walkers = 0;
    for (auto _ : state) {
        BareBullet bullet(physics->bullet());
        bench::BareCrowd crowd(*nav->mesh(), *nav->crowd());
        walkers = crowd.count();
        Clock::duration day{}, bare{};
        float pending = 0.0f;
        for (int f = 0; f < kFrames; ++f) {
            const Clock::time_point t0 = Clock::now();
            world.Frame(kFrame);
            // Both crowds step on threads of their own; each frame waits for its crowd's step, so that
            // the figures weigh the work done rather than how much of the crowd the rest hides.
            nav->crowd()->Settle();
            day += Clock::now() - t0;
            crowd.Follow(*nav->crowd());
            const Clock::time_point t1 = Clock::now();
            crowd.Update(kFrame);
            crowd.Settle();
            for (pending += kFrame; pending >= kStep; pending -= kStep) bullet.world.stepSimulation(kStep, 0);
            bare += Clock::now() - t1;
        }
        dayMs = Milliseconds(day) / kFrames;
        bareMs = Milliseconds(bare) / kFrames;
    }
    state.counters["day_ms"] = dayMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = bareMs > 0.0 ? dayMs / bareMs : 0.0;
    state.counters["walkers"] = walkers;
    state.counters["bodies"] = static_cast<double>(physics->bullet().getNumCollisionObjects());
    std::filesystem::remove(profile);
}
BENCHMARK(BM_DayFrameAgainstBareLibraries)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
