// One physics step of a small level (300 static boxes, 20 dynamic bodies, 20 trigger volumes) through
// the engine's World and PhysicsWorld, next to the same level stepped by Bullet alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr int kTilesX = 20, kTilesZ = 15;  // 300 ground tiles
constexpr int kDynamic = 20, kTriggers = 20;
constexpr float kTile = 4.0f;

// A tile is 1 m thick and centred at -0.5, so its top is the floor at y = 0. The spacing equals
// its width, so neighbours touch without gaps.
glm::vec3 TilePos(int x, int z) {
    return {static_cast<float>(x) * kTile, -0.5f, static_cast<float>(z) * kTile};
}
// Two rows of ten. The 3 m cubes are centred 1.5 m up, so they stand on the floor; i = 13 gives
// (26, 1.5, 24).
glm::vec3 TriggerPos(int i) {
    return {static_cast<float>(i % 10) * 8.0f + 2.0f, 1.5f, static_cast<float>(i / 10) * 16.0f + 8.0f};
}
glm::vec3 BodyPos(int i) {
    return {static_cast<float>(i % 10) * 8.0f, 2.0f + static_cast<float>(i % 3),
            static_cast<float>(i / 10) * 16.0f + 4.0f};
}
// Every body gets the same kick now and then in both worlds, so nothing settles and sleeps.
glm::vec3 Kick(int i) {
    return {(i % 2) ? 3.0f : -3.0f, 5.0f, (i % 3) ? 2.0f : -2.0f};
}
// 60 steps of 0.02 s make 1.2 s, less than the two seconds of rest that Bullet by default asks for
// before a body may sleep.
constexpr int kKickEvery = 60;

// Gives each trigger zone a handler to call when a body enters or leaves.
struct Counter : Component {
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

void BM_EngineStep(benchmark::State& state) {
    World world;
    InstallPhysics(world);
    for (int x = 0; x < kTilesX; ++x) {
        for (int z = 0; z < kTilesZ; ++z) {
            SceneObject& o = world.CreateObject("Tile");
            o.transform().SetPosition(TilePos(x, z));
            o.AddComponent<BoxCollider>().size = {kTile, 1.0f, kTile};
        }
    }
    for (int i = 0; i < kTriggers; ++i) {
        SceneObject& o = world.CreateObject("Zone");
        o.transform().SetPosition(TriggerPos(i));
        auto& box = o.AddComponent<BoxCollider>();
        box.size = glm::vec3(3.0f);
        box.isTrigger = true;
        o.AddComponent<Counter>();
    }
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < kDynamic; ++i) {
        SceneObject& o = world.CreateObject("Crate");
        o.transform().SetPosition(BodyPos(i));
        bodies.push_back(&o.AddComponent<RigidBody>());
        o.AddComponent<BoxCollider>();
    }
    int step = 0;
    for (auto _ : state) {
        if (++step % kKickEvery == 0) {
            for (int i = 0; i < kDynamic; ++i) bodies[static_cast<size_t>(i)]->SetVelocity(Kick(i));
        }
        world.Frame(kDt);
    }
    state.counters["colliders"] = static_cast<double>(world.Get<PhysicsWorld>()->colliderCount());
}

void BM_BulletAloneStep(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);  // as the engine's world: level geometry does not move by itself

    // btBoxShape takes half extents, so the 4 x 1 x 4 m tile becomes 2, 0.5, 2. The objects only
    // point to these shared shapes, which must outlive them.
    btBoxShape tileShape(btVector3(kTile * 0.5f, 0.5f, kTile * 0.5f));
    btBoxShape triggerShape(btVector3(1.5f, 1.5f, 1.5f));
    btBoxShape crateShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    auto place = [](const glm::vec3& p) {
        return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    };
    for (int x = 0; x < kTilesX; ++x) {
        for (int z = 0; z < kTilesZ; ++z) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&tileShape);
            o->setWorldTransform(place(TilePos(x, z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // With forced AABB updates off, Bullet refreshes only active objects, so sleeping
            // tiles cost nothing there. Their bounds are computed on adding, which is why shape
            // and transform are set first.
            o->setActivationState(ISLAND_SLEEPING);
            // Group 2, mask 1. A pair is kept only if each side's mask includes the other's group:
            // static against static gives 2 & 1 = 0 and is dropped, while bodies, with group 1 and
            // mask 3, meet both statics and each other.
            world.addCollisionObject(o.get(), 2, 1);
            statics.push_back(std::move(o));
        }
    }
    for (int i = 0; i < kTriggers; ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&triggerShape);
        o->setWorldTransform(place(TriggerPos(i)));
        // Contacts with a crate are still found, but the solver applies no push, so crates pass
        // through.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get(), 2, 1);
        statics.push_back(std::move(o));
    }
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btVector3 inertia;
    // For a 1 kg, 1 m cube this is (1 + 1) / 12, about 0.167 on each axis; the crates share it.
    crateShape.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < kDynamic; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &crateShape, inertia);
        info.m_startWorldTransform = place(BodyPos(i));
        info.m_angularDamping = 0.05f;
        auto b = std::make_unique<btRigidBody>(info);
        world.addRigidBody(b.get(), 1, 3);
        bodies.push_back(std::move(b));
    }
    int step = 0;
    for (auto _ : state) {
        if (++step % kKickEvery == 0) {
            for (int i = 0; i < kDynamic; ++i) {
                const glm::vec3 k = Kick(i);
                bodies[static_cast<size_t>(i)]->setLinearVelocity(btVector3(k.x, k.y, k.z));
                bodies[static_cast<size_t>(i)]->activate(true);
            }
        }
        // Zero substeps makes Bullet advance by the whole kDt in one step, instead of dividing
        // time into its fixed 1/60 s steps.
        world.stepSimulation(kDt, 0);
    }
    // Locals die in reverse order, so the vectors free their objects before world is destroyed.
    // Removing them first keeps its destructor from touching freed memory.
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
}

}  // namespace

BENCHMARK(BM_EngineStep)->MinTime(2.0);
BENCHMARK(BM_BulletAloneStep)->MinTime(2.0);
BENCHMARK_MAIN();
