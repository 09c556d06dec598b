// The engine's simulation frame of the real gameplay scene next to the same world on the bare libraries.
//
// The game starts as the binary starts it (headless, day 1) and is warmed up into a state: standing
// idle, walking on the joystick, or driving a circle on the pedals. Then both sides are timed in turn,
// a crowd step's frames (four) at a time, 1200 times each in one run.
//
// The engine side is World::Frame: input, the components' hooks, the physics steps with their trigger
// and contact callbacks, the pedestrians' crowd and the scene objects it moves, the animated figures,
// the cameras and the deferred sequences.
//
// The bare side is what a game written straight on the libraries would have to run for the same world:
// every collision object and body, the raycast vehicle and the character controller of the engine's
// Bullet world copied into a bare btDiscreteDynamicsWorld and stepped by stepSimulation with the same
// steps and commands, and the same pedestrians on a bare DetourCrowd over the same mesh, stepped on the
// same frames and sent where the game sends them in time for the same crowd step (outside the timing).
// A bare game shows its walkers and keeps its follow camera out of walls too: it reads where each walker
// got to once a crowd step and puts it between its last two positions every frame (into a plain array),
// and it sweeps the camera's sphere through the bare world as often as the engine's camera did, from the
// same target along the same way.
//
// Both crowds step on threads of their own, and on both sides the frame waits for its crowd's step
// before it goes on, so that the figures weigh all the work rather than how much of the crowd the rest
// of a frame hides.
//
// Reported per state and run: microseconds per frame of each, the median of the blocks' ratios (`ratio`: a
// block that the machine held up on one side weighs no more than any other) and the ratio of the totals;
// then the mean, median and spread of the five runs of each state.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "app/CommandLine.h"
#include "app/Modules.h"
#include "app/ScriptStick.h"
#include "app/Startup.h"
#include "bench/shared/BareCrowd.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kit/character/FollowCamera.h"
#include "engine/kit/vehicles/SolidGroundRaycaster.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTap.h"
#include "game/foundation/GameConstants.h"

namespace {

using engine::World;

constexpr float kFrame = 1.0f / 60.0f;
// Timed in blocks of a crowd step's frames (four), engine and bare in turn: 1200 of them, 4800 frames a side.
constexpr int kBlocks = 1200;
constexpr int kFramesWithoutCrowd = 4;

// Bullet keeps these protected; a member pointer named through a derived class reads them legally.
struct ActionsOf : btDiscreteDynamicsWorld {
    static btAlignedObjectArray<btActionInterface*>& Get(btDiscreteDynamicsWorld& w) {
        return w.*(&ActionsOf::m_actions);
    }
};
struct WalkOf : btKinematicCharacterController {
    static btVector3 Get(btKinematicCharacterController& c) { return c.*(&WalkOf::m_walkDirection); }
};

/// A copy of a Bullet world's content, sharing its (unchanging) shapes.
class BareWorld {
public:
    explicit BareWorld(btDiscreteDynamicsWorld& source) {
        world_.setGravity(source.getGravity());
        world_.setForceUpdateAllAabbs(source.getForceUpdateAllAabbs());
        world_.getSolverInfo() = source.getSolverInfo();
        world_.getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
        std::unordered_map<const btCollisionObject*, btCollisionObject*> copies;
        const btCollisionObjectArray& objects = source.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* from = objects[i];
            const btBroadphaseProxy* proxy = from->getBroadphaseHandle();
            const int group = proxy->m_collisionFilterGroup, mask = proxy->m_collisionFilterMask;
            if (const btRigidBody* body = btRigidBody::upcast(from)) {
                copies[from] = CopyBody(*body, group, mask);
            } else {
                copies[from] = CopyObject(*from, group, mask);
            }
        }
        for (int i = 0; i < objects.size(); ++i) {
            for (int k = 0; k < objects[i]->getNumObjectsWithoutCollision(); ++k) {
                auto it = copies.find(objects[i]->getObjectWithoutCollision(k));
                if (it != copies.end()) copies[objects[i]]->setIgnoreCollisionCheck(it->second, true);
            }
        }
        btAlignedObjectArray<btActionInterface*>& actions = ActionsOf::Get(source);
        for (int i = 0; i < actions.size(); ++i) {
            if (auto* v = dynamic_cast<btRaycastVehicle*>(actions[i])) CopyVehicle(*v, copies);
            if (auto* c = dynamic_cast<btKinematicCharacterController*>(actions[i]))
                CopyCharacter(*c, copies);
        }
        // Kinematic bodies ride along with the character (the engine moves them after it each step).
        for (auto& [from, to] : copies) {
            const btRigidBody* body = btRigidBody::upcast(from);
            if (body && body->isKinematicObject() && ghost_)
                riders_.push_back(
                    {btRigidBody::upcast(to),
                     from->getWorldTransform().getOrigin() - ghostSource_->getWorldTransform().getOrigin()});
        }
    }
    ~BareWorld() {
        if (vehicle_) world_.removeAction(vehicle_.get());
        if (character_) world_.removeAction(character_.get());
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }

    /// One fixed step, as the engine's world takes it.
    void Step() {
        for (const Rider& r : riders_) {
            btTransform x = r.body->getWorldTransform();
            x.setOrigin(ghost_->getWorldTransform().getOrigin() + r.offset);
            r.body->setWorldTransform(x);
        }
        world_.stepSimulation(kStep, 0);
    }
    /// A follow camera's cast, as the engine's: a sphere swept out from the target, which itself, the
    /// character's ghost and what does not push back do not stop.
    void Sweep(const btVector3& from, const btVector3& to, float radius) {
        btSphereShape sphere(radius);
        btTransform a, b;
        a.setIdentity();
        b.setIdentity();
        a.setOrigin(from);
        b.setOrigin(to);
        CameraSweep callback(from, to, *this);
        world_.convexSweepTest(&sphere, a, b, callback);
    }
    /// The engine's character as its frames left it: the copy walks on from the same place the same way.
    /// A held stick walks the way the camera looks, and the camera swings round as the player turns;
    /// held on the direction it was copied with, the copy would walk off elsewhere, into other walls.
    void FollowCharacter() {
        if (!character_) return;
        character_->setWalkDirection(WalkOf::Get(*characterSource_));
        btTransform x = ghost_->getWorldTransform();
        x.setOrigin(ghostSource_->getWorldTransform().getOrigin());
        ghost_->setWorldTransform(x);
        world_.updateSingleAabb(ghost_);
    }
    int objectCount() const { return static_cast<int>(objects_.size()); }
    int riderCount() const { return static_cast<int>(riders_.size()); }
    int actionCount() const { return (vehicle_ ? 1 : 0) + (character_ ? 1 : 0); }

private:
    static constexpr float kStep = 0.02f;
    struct CameraSweep : btCollisionWorld::ClosestConvexResultCallback {
        CameraSweep(const btVector3& from, const btVector3& to, const BareWorld& bare)
            : ClosestConvexResultCallback(from, to), bare(bare) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getCollisionFlags() &
                (btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_CHARACTER_OBJECT))
                return false;
            return !bare.IsTarget(object);
        }
        const BareWorld& bare;
    };
    bool IsTarget(const btCollisionObject* object) const {
        if (object == ghost_ || (vehicle_ && object == vehicle_->getRigidBody())) return true;
        return std::any_of(riders_.begin(), riders_.end(), [&](const Rider& r) { return r.body == object; });
    }
    struct Rider {
        btRigidBody* body;
        btVector3 offset;
    };

    btCollisionObject* CopyBody(const btRigidBody& from, int group, int mask) {
        btRigidBody::btRigidBodyConstructionInfo info(from.getMass(), nullptr,
                                                      const_cast<btCollisionShape*>(from.getCollisionShape()),
                                                      from.getLocalInertia());
        info.m_startWorldTransform = from.getWorldTransform();
        info.m_linearDamping = from.getLinearDamping();
        info.m_angularDamping = from.getAngularDamping();
        info.m_friction = from.getFriction();
        info.m_rollingFriction = from.getRollingFriction();
        info.m_spinningFriction = from.getSpinningFriction();
        info.m_restitution = from.getRestitution();
        info.m_linearSleepingThreshold = from.getLinearSleepingThreshold();
        info.m_angularSleepingThreshold = from.getAngularSleepingThreshold();
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(from.getCollisionFlags());
        body->setFlags(from.getFlags());
        body->setLinearFactor(from.getLinearFactor());
        body->setAngularFactor(from.getAngularFactor());
        body->setLinearVelocity(from.getLinearVelocity());
        body->setAngularVelocity(from.getAngularVelocity());
        body->setInterpolationWorldTransform(from.getInterpolationWorldTransform());
        body->setCcdMotionThreshold(from.getCcdMotionThreshold());
        body->setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
        world_.addRigidBody(body.get(), group, mask);
        body->setGravity(from.getGravity());  // adding gives the world's
        body->forceActivationState(from.getActivationState());
        body->setDeactivationTime(from.getDeactivationTime());
        btCollisionObject* raw = body.get();
        objects_.push_back(std::move(body));
        return raw;
    }

    btCollisionObject* CopyObject(const btCollisionObject& from, int group, int mask) {
        std::unique_ptr<btCollisionObject> object;
        if (btGhostObject::upcast(&from)) {
            object = std::make_unique<btPairCachingGhostObject>();
        } else {
            object = std::make_unique<btCollisionObject>();
        }
        object->setCollisionShape(const_cast<btCollisionShape*>(from.getCollisionShape()));
        object->setWorldTransform(from.getWorldTransform());
        object->setInterpolationWorldTransform(from.getInterpolationWorldTransform());
        object->setCollisionFlags(from.getCollisionFlags());
        object->setFriction(from.getFriction());
        object->setRestitution(from.getRestitution());
        object->forceActivationState(from.getActivationState());
        world_.addCollisionObject(object.get(), group, mask);
        btCollisionObject* raw = object.get();
        objects_.push_back(std::move(object));
        return raw;
    }

    void CopyVehicle(btRaycastVehicle& from,
                     std::unordered_map<const btCollisionObject*, btCollisionObject*>& copies) {
        btRigidBody* chassis = btRigidBody::upcast(copies.at(from.getRigidBody()));
        raycaster_ = std::make_unique<engine::SolidGroundRaycaster>(world_, *chassis);
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, chassis, raycaster_.get());
        vehicle_->setCoordinateSystem(from.getRightAxis(), from.getUpAxis(), from.getForwardAxis());
        for (int i = 0; i < from.getNumWheels(); ++i) {
            const btWheelInfo& w = from.getWheelInfo(i);
            btRaycastVehicle::btVehicleTuning t;
            t.m_suspensionStiffness = w.m_suspensionStiffness;
            t.m_suspensionCompression = w.m_wheelsDampingCompression;
            t.m_suspensionDamping = w.m_wheelsDampingRelaxation;
            t.m_maxSuspensionTravelCm = w.m_maxSuspensionTravelCm;
            t.m_frictionSlip = w.m_frictionSlip;
            t.m_maxSuspensionForce = w.m_maxSuspensionForce;
            btWheelInfo& copy =
                vehicle_->addWheel(w.m_chassisConnectionPointCS, w.m_wheelDirectionCS, w.m_wheelAxleCS,
                                   w.m_suspensionRestLength1, w.m_wheelsRadius, t, w.m_bIsFrontWheel);
            copy.m_rollInfluence = w.m_rollInfluence;
            // The commands of the engine's last step, held for every step of the copy.
            copy.m_engineForce = w.m_engineForce;
            copy.m_brake = w.m_brake;
            copy.m_steering = w.m_steering;
        }
        world_.addAction(vehicle_.get());
    }

    void CopyCharacter(btKinematicCharacterController& from,
                       std::unordered_map<const btCollisionObject*, btCollisionObject*>& copies) {
        characterSource_ = &from;
        ghostSource_ = from.getGhostObject();
        ghost_ = static_cast<btPairCachingGhostObject*>(copies.at(ghostSource_));
        auto* shape = static_cast<btConvexShape*>(ghost_->getCollisionShape());
        // The controller turns its ghost from its own z-up frame to the up axis it is given, as it did
        // the engine's: it starts from the unturned placement.
        btTransform unturned = ghost_->getWorldTransform();
        unturned.setRotation(btQuaternion::getIdentity());
        ghost_->setWorldTransform(unturned);
        character_ = std::make_unique<btKinematicCharacterController>(ghost_, shape, from.getStepHeight(),
                                                                      from.getUp());
        character_->setGravity(from.getGravity());
        character_->setMaxSlope(from.getMaxSlope());
        character_->setWalkDirection(WalkOf::Get(from));
        world_.addAction(character_.get());
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    btGhostPairCallback ghostPairs_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<engine::SolidGroundRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::unique_ptr<btKinematicCharacterController> character_;
    btPairCachingGhostObject* ghost_ = nullptr;
    const btCollisionObject* ghostSource_ = nullptr;
    btKinematicCharacterController* characterSource_ = nullptr;
    std::vector<Rider> riders_;
};

std::filesystem::path AssetsDir() {
    const char* env = std::getenv("EC_ASSETS");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(EC_SOURCE_DIR) / "assets";
}

enum class Activity { Idle, Walking, Driving };

/// The game as the binary starts it, headless, on a fresh profile of its own, at day 1.
class Game {
public:
    Game() {
        engine::Log::SetEcho(false);
        game::GameConstants::ResetForNewProcess();
        dir_ = std::filesystem::temp_directory_path() / ("ec_simbench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        app::Options options;
        options.headless = true;
        options.day = 1;
        options.profile = (dir_ / "profile.db").string();
        ok_ = app::InstallModules(world, options) && app::StartGame(world, options, AssetsDir()) == 0;
    }
    ~Game() { std::filesystem::remove_all(dir_); }
    bool ok() const { return ok_; }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.Frame(kFrame);
    }
    bool RunUntilActive(const char* path, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (Active(path)) return true;
            world.Frame(kFrame);
        }
        return Active(path);
    }
    bool Active(const char* path) const {
        const engine::SceneObject* o = world.Find(path);
        return o && o->activeInHierarchy();
    }
    bool Tap(const char* path) {
        engine::SceneObject* o = world.Find(path);
        if (!o || !engine::ui::Tap(world, *o)) return false;
        world.Frame(kFrame);
        return true;
    }
    /// Holds the widget down with a finger of its own.
    bool Press(const char* path, int finger) {
        engine::SceneObject* o = world.Find(path);
        return o && engine::ui::Press(world, *o, finger);
    }

    /// Brings the day into the activity; false with the reason when the scene does not get there.
    bool Enter(Activity activity, std::string& why) {
        if (!RunUntilActive("Canvas/ObjectiveDialog", 5.0f) || !Tap("Canvas/ObjectiveDialog/OkButton")) {
            why = "the objective dialog did not come";
            return false;
        }
        Run(1.0f);
        app::StickState down;
        if (activity == Activity::Walking) {
            if (!app::StickStep(world, 0.3f, 1.0f, true, down)) {
                why = "no joystick";
                return false;
            }
        } else if (activity == Activity::Driving) {
            if (!app::StickStep(world, 0.0f, 1.0f, true, down) ||
                !RunUntilActive("Canvas/HUD/CarEnterButton", 3.0f)) {
                why = "the player did not reach the car";
                return false;
            }
            (void)app::StickStep(world, 0.0f, 0.0f, false, down);
            if (!Tap("Canvas/HUD/CarEnterButton") || !RunUntilActive("Canvas/VehicleControls", 2.0f) ||
                !Press("Canvas/VehicleControls/Accelerate", 1) || !Press("Canvas/VehicleControls/Right", 2)) {
                why = "the car could not be driven";
                return false;
            }
        }
        Run(3.0f);  // into the steady state of the activity
        return true;
    }

    /// The follow camera whose camera is on, if any.
    const engine::FollowCamera* SeenFollowCamera() const {
        for (const engine::FollowCamera* f : world.FindComponents<engine::FollowCamera>()) {
            const engine::Camera* c = f->object().GetComponent<engine::Camera>();
            if (f->isActiveAndEnabled() && (!c || c->isActiveAndEnabled())) return f;
        }
        return nullptr;
    }

    engine::World world;

private:
    std::filesystem::path dir_;
    bool ok_ = false;
};

using Clock = std::chrono::steady_clock;

/// Counts the physics steps the engine's frames take, so the copy takes as many.
class StepCounter : public engine::Subsystem {
public:
    engine::Phase phase() const override { return engine::Phase::Physics; }
    void OnPhysicsStep(World&) override { ++steps; }
    int steps = 0;
};

/// Waits for the crowd step the engine's navigation has just started, before the frame goes on: the bare
/// crowd's frames wait for theirs before their physics too. Neither side hides its crowd's work behind
/// the rest of its frame, so the figures weigh all the work done.
class CrowdSettler : public engine::Subsystem {
public:
    engine::Phase phase() const override { return engine::Phase::Navigation; }
    void OnInput(World& world) override {
        const engine::Navigation* nav = world.Get<engine::Navigation>();
        if (nav && nav->crowd()) nav->crowd()->Settle();
    }
};

// Out of line, so an instruction profile can take the timed frames alone
// (valgrind --tool=callgrind --toggle-collect=*EngineFrames* --toggle-collect=*BareFrames*).
[[gnu::noinline]] void EngineFrames(World& world, int count) {
    for (int f = 0; f < count; ++f) world.Frame(kFrame);
}
/// The follow camera's casts of some frames: as many, from the same target along the same way.
struct CameraCasts {
    int count = 0;
    btVector3 from, to;
    float radius = 0.0f;
};

/// The camera being looked through, when it is a follow camera, and what it would cast now.
CameraCasts CastsOf(const engine::FollowCamera* camera, int count) {
    CameraCasts casts;
    if (!camera || count == 0 || !camera->target) return casts;
    const glm::vec3 focus =
        camera->target->transform().position() + glm::vec3(0.0f, camera->lookHeight, 0.0f);
    const glm::vec3 at = camera->transform().position();
    const glm::vec3 way = glm::length(at - focus) > 1e-3f ? glm::normalize(at - focus) : glm::vec3(0, 1, 0);
    const float length = std::hypot(camera->distance, camera->height - camera->lookHeight);
    casts.count = count;
    casts.from = btVector3(focus.x, focus.y, focus.z);
    const glm::vec3 to = focus + way * length;
    casts.to = btVector3(to.x, to.y, to.z);
    casts.radius = camera->clearance;
    return casts;
}

/// `frames` frames of the bare libraries holding `steps` physics steps and the camera's casts between
/// them, as the engine's did.
[[gnu::noinline]] void BareFrames(BareWorld& bare, bench::BareCrowd* crowd, int frames, int steps,
                                  const CameraCasts& casts) {
    int done = 0, cast = 0;
    for (int f = 0; f < frames; ++f) {
        if (crowd) {
            crowd->Update(kFrame);
            crowd->Settle();
            crowd->Place();
        }
        for (; done * frames < steps * (f + 1); ++done) bare.Step();
        for (; cast * frames < casts.count * (f + 1); ++cast) bare.Sweep(casts.from, casts.to, casts.radius);
    }
}

/// The frames from one that takes a crowd step up to the last before the next one does.
int FramesOfCrowdStep(engine::CrowdClock clock) {
    int frames = 1;
    clock.Advance(kFrame);
    while (clock.Advance(kFrame) == 0) ++frames;
    return frames;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

void Compare(benchmark::State& state, Activity activity) {
    Game game;
    std::string why;
    if (!game.ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    if (!game.Enter(activity, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::PhysicsWorld& physics = *game.world.Get<engine::PhysicsWorld>();
    BareWorld bare(physics.bullet());
    // A bare game keeps its follow camera out of walls too: the casts the engine's camera makes are cast
    // on the bare world as well.
    const engine::FollowCamera* camera = game.SeenFollowCamera();
    const engine::Navigation* nav = game.world.Get<engine::Navigation>();
    std::unique_ptr<bench::BareCrowd> crowd;
    if (nav && nav->mesh() && nav->crowd() && nav->crowd()->count() > 0) {
        // Up to the frame before a crowd step, so that every block of frames starts with one.
        for (int f = FramesOfCrowdStep(nav->crowdClock()); f > 1; --f) EngineFrames(game.world, 1);
        crowd = std::make_unique<bench::BareCrowd>(*nav->mesh(), *nav->crowd());
        crowd->KeepTime(nav->crowdClock());
    }
    StepCounter& counter = game.world.AddSubsystem<StepCounter>();
    game.world.AddSubsystem<CrowdSettler>();  // after the navigation, in its phase
    std::vector<double> engineTimes, bareTimes, ratios;
    int frames = 0, cameraCasts = 0;
    for (auto _ : state) {
        for (int block = 0; block < kBlocks; ++block) {
            // A crowd step's frames on each side, one after the other: each finds the caches as the
            // other left them. The requests the game made meanwhile go to the bare crowd after both, in
            // time for the same crowd step on both sides.
            const int count = crowd ? FramesOfCrowdStep(nav->crowdClock()) : kFramesWithoutCrowd;
            const int before = counter.steps;
            const uint64_t castsBefore = physics.sphereCasts();
            const auto t0 = Clock::now();
            EngineFrames(game.world, count);
            const auto t1 = Clock::now();
            const CameraCasts casts = CastsOf(camera, static_cast<int>(physics.sphereCasts() - castsBefore));
            BareFrames(bare, crowd.get(), count, counter.steps - before, casts);
            const auto t2 = Clock::now();
            const double e = std::chrono::duration<double>(t1 - t0).count();
            const double b = std::chrono::duration<double>(t2 - t1).count();
            if (crowd) crowd->Follow(*nav->crowd());
            bare.FollowCharacter();
            frames += count;
            cameraCasts += casts.count;
            engineTimes.push_back(e);
            bareTimes.push_back(b);
            ratios.push_back(e / b);
        }
    }
    double engineSeconds = 0.0, bareSeconds = 0.0;
    for (double t : engineTimes) engineSeconds += t;
    for (double t : bareTimes) bareSeconds += t;
    state.counters["engine_us"] = engineSeconds / frames * 1e6;
    state.counters["bare_us"] = bareSeconds / frames * 1e6;
    state.counters["ratio_total"] = engineSeconds / bareSeconds;
    state.counters["ratio"] = Median(ratios);
    state.counters["objects"] = bare.objectCount();
    state.counters["actions"] = bare.actionCount();
    state.counters["riders"] = bare.riderCount();
    state.counters["steps"] = counter.steps;
    state.counters["walkers"] = crowd ? crowd->count() : 0;
    state.counters["casts"] = static_cast<double>(cameraCasts) / frames;
}

void BM_Idle(benchmark::State& state) {
    Compare(state, Activity::Idle);
}
void BM_Walking(benchmark::State& state) {
    Compare(state, Activity::Walking);
}
void BM_Driving(benchmark::State& state) {
    Compare(state, Activity::Driving);
}

// Each state five times over, each time a game and a bare copy of their own (new threads, placed anew by
// the system): the median of the five is the figure; one run is not.
BENCHMARK(BM_Idle)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walking)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Driving)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
