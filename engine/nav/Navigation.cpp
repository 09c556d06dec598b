#include "engine/nav/Navigation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <DetourCrowd.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavDiskCache.h"
#include "engine/nav/NavMeshBaker.h"

namespace engine {
namespace {

// Closer than this to the end of the path counts as arrived even with no stopping distance.
constexpr float kArriveDistance = 0.05f;
// Requests for a destination this close to the current one are the same request.
constexpr float kSameTarget = 1e-3f;

std::string Point(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return text;
}

NavAgentParams ParamsOf(const NavAgent& a) {
    // Negative or NaN scene values would make the crowd misbehave; clamp to something walkable.
    auto nonNegative = [](float v) { return v >= 0.0f ? v : 0.0f; };
    return {std::max(nonNegative(a.radius), 0.01f), std::max(nonNegative(a.height), 0.01f),
            nonNegative(a.speed), nonNegative(a.acceleration)};
}

float Yaw(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    return std::atan2(f.x, f.z);
}

}  // namespace

Navigation::Navigation() = default;
Navigation::~Navigation() {
    for (NavAgent* a : agents_) {
        a->nav_ = nullptr;
        a->crowdIndex_ = -1;
        a->movingQueued_ = false;
    }
}

// ---- meshes ----

void Navigation::OnSceneLoaded(World& world) {
    // A failure has been logged; the scene plays on without a mesh.
    static_cast<void>(Rebuild(world));
}

void Navigation::OnSceneUnloading(World&) {
    Clear();
}

Result<> Navigation::Rebuild(World& world) {
    NavGeometry geometry;
    if (source_) source_(world, geometry);
    return Build(geometry);
}

Result<> Navigation::Build(const NavGeometry& geometry) {
    Clear();
    if (geometry.empty()) return {};
    const uint64_t key = NavBakeKey(geometry, settings_.bake);
    if (auto cached = cache_.Find(key)) return Use(std::move(cached));
    if (UseStored(key)) return {};

    const auto start = std::chrono::steady_clock::now();
    Result<std::shared_ptr<const NavMeshData>> baked = BakeNavMesh(geometry, settings_.bake);
    ++bakes_;
    if (!baked) {
        const std::string error = "Navigation mesh bake failed: " + baked.error();
        Log::Error(error);
        return Fail(error);
    }
    if (!*baked) {
        Log::Info("Navigation mesh: the level has no walkable floor");
        return {};
    }
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char line[160];
    std::snprintf(line, sizeof(line), "Navigation mesh baked: %zu triangles, %zu tiles, %zu KB in %.1f ms",
                  geometry.triangleCount(), (*baked)->tiles.size(), (*baked)->byteSize() / 1024, ms);
    Log::Info(line);
    cache_.Put(*baked);
    if (!settings_.cacheDir.empty()) {
        // Without the file the next process bakes again; the game plays on either way.
        if (const Result<> kept = NavDiskCache(settings_.cacheDir).Store(**baked); !kept)
            Log::Warning("Navigation mesh not kept: " + kept.error());
    }
    return Use(std::move(baked).value());
}

bool Navigation::UseStored(uint64_t key) {
    if (settings_.cacheDir.empty()) return false;
    const auto start = std::chrono::steady_clock::now();
    Result<std::shared_ptr<const NavMeshData>> stored = NavDiskCache(settings_.cacheDir).Load(key);
    if (!stored) {
        Log::Warning(stored.error() + "; baking it again");
        return false;
    }
    if (!*stored) return false;
    Result<std::unique_ptr<NavMesh>> mesh = NavMesh::Create(**stored);
    if (!mesh) {
        Log::Warning("Navigation cache file for this scene was refused (" + mesh.error() +
                     "); baking it again");
        return false;
    }
    mesh_ = std::move(mesh).value();
    data_ = *stored;
    cache_.Put(data_);
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char line[160];
    std::snprintf(line, sizeof(line), "Navigation mesh read from the cache: %zu tiles, %zu KB in %.1f ms",
                  data_->tiles.size(), data_->byteSize() / 1024, ms);
    Log::Info(line);
    return AttachAll().ok();
}

Result<> Navigation::Use(std::shared_ptr<const NavMeshData> data) {
    Result<std::unique_ptr<NavMesh>> mesh = NavMesh::Create(*data);
    if (!mesh) {
        const std::string error = "Navigation mesh could not be loaded: " + mesh.error();
        Log::Error(error);
        return Fail(error);
    }
    mesh_ = std::move(mesh).value();
    data_ = std::move(data);
    return AttachAll();
}

Result<> Navigation::AttachAll() {
    const int wanted = std::max(settings_.initialCrowdCapacity, static_cast<int>(agents_.size()) * 2);
    if (Result<> crowd = MakeCrowd(std::max(wanted, 1)); !crowd) return crowd;
    for (NavAgent* a : agents_) Attach(*a);
    return {};
}

Result<> Navigation::MakeCrowd(int capacity) {
    float radius = settings_.bake.agentRadius;
    for (const NavAgent* a : agents_) radius = std::max(radius, ParamsOf(*a).radius);
    crowd_ = NavCrowd::Create(*mesh_, capacity, std::max(radius, 0.1f));
    params_.assign(static_cast<size_t>(capacity), {});
    velocities_.assign(static_cast<size_t>(capacity), glm::vec3(0.0f));
    if (!crowd_) {
        const std::string error =
            "Navigation crowd could not be set up for " + std::to_string(capacity) + " agents";
        Log::Error(error);
        return Fail(error);
    }
    return {};
}

void Navigation::Clear() {
    for (NavAgent* a : agents_) {
        a->crowdIndex_ = -1;
        NoteMoving(*a, glm::vec3(0.0f));
    }
    clock_.Reset();
    crowd_.reset();
    mesh_.reset();
    data_.reset();
}

std::optional<NavPoint> Navigation::FindNearest(const glm::vec3& point) const {
    if (!mesh_) return std::nullopt;
    return mesh_->FindNearest(point, settings_.searchExtents);
}

std::vector<glm::vec3> Navigation::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    const auto a = FindNearest(from), b = FindNearest(to);
    if (!a || !b) return {};
    return mesh_->FindPath(*a, *b);
}

// ---- agents ----

void Navigation::Register(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.nav_ = this;
    agent.placing_ = &agent.transform();
    agent.parentPlacing_ = agent.placing_->parent();
    if (crowd_) Attach(agent);
}

void Navigation::Unregister(NavAgent& agent) {
    Detach(agent);
    std::erase(agents_, &agent);
    if (agent.movingQueued_) {
        agent.movingQueued_ = false;
        std::erase(movingQueue_, &agent);
    }
}

void Navigation::Attach(NavAgent& agent) {
    Detach(agent);
    Transform& t = agent.transform();
    NoteSynced(agent);  // off the mesh: try again once something moves it
    agent.placedKnown_ = agent.yawKnown_ = false;
    if (!crowd_) return;
    const auto spot = mesh_->FindNearest(t.position(), settings_.searchExtents);
    if (!spot) {
        if (!agent.placementWarned_) {
            Log::Warning("NavAgent on " + agent.object().Path() + " is not on the navigation mesh at " +
                         Point(t.position()));
            agent.placementWarned_ = true;
        }
        return;
    }
    const NavAgentParams params = ParamsOf(agent);
    int index = crowd_->Add(spot->position, params);
    if (index < 0) {
        // Full: move everyone to a crowd twice the size.
        const int capacity = crowd_->capacity() * 2;
        for (NavAgent* a : agents_) {
            a->crowdIndex_ = -1;
            NoteMoving(*a, glm::vec3(0.0f));
        }
        if (!MakeCrowd(capacity)) return;  // logged; the agent stays off the mesh
        for (NavAgent* a : agents_) {
            if (a != &agent) Attach(*a);
        }
        index = crowd_->Add(spot->position, params);
        if (index < 0) return;
    }
    agent.placementWarned_ = false;
    agent.crowdIndex_ = index;
    NoteMoving(agent, crowd_->velocity(index));
    const glm::vec3 at = crowd_->position(index);
    NoteStep(agent, at);
    NoteStep(agent, at);  // standing there: both ends of the way
    agent.stepMoving_ = false;
    agent.placed_ = false;
    params_[static_cast<size_t>(index)] = params;
    velocities_[static_cast<size_t>(index)] = glm::vec3(0.0f);
    if (agent.hasDestination_) ResolveTarget(agent);
    ApplyMotionState(agent);
}

void Navigation::Detach(NavAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->Remove(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    NoteMoving(agent, glm::vec3(0.0f));
}

void Navigation::NoteMoving(NavAgent& agent, const glm::vec3& velocity) {
    if (!agent.movingChanged_ || agent.movingQueued_) return;
    if (MovingFaster(velocity, agent.movingSpeed_) == agent.movingTold_) return;
    // Told later in the frame, once no walk over the agents is under way: a watcher may do anything.
    agent.movingQueued_ = true;
    movingQueue_.push_back(&agent);
}

void Navigation::TellMoving() {
    // By index: a watcher's doing may queue another.
    for (size_t i = 0; i < movingQueue_.size(); ++i) {
        NavAgent& a = *movingQueue_[i];
        a.movingQueued_ = false;
        const bool moving = MovingFaster(Velocity(a), a.movingSpeed_);
        if (!a.movingChanged_ || moving == a.movingTold_) continue;
        a.movingTold_ = moving;
        a.movingChanged_(moving);
    }
    movingQueue_.clear();
}

bool Navigation::ResolveTarget(NavAgent& agent) {
    const auto spot = mesh_ ? mesh_->FindNearest(agent.destination_, settings_.searchExtents) : std::nullopt;
    agent.targetOnMesh_ = spot.has_value();
    if (spot) {
        agent.target_ = *spot;
        return true;
    }
    if (!agent.warned_) {
        Log::Warning(
            "NavAgent on " + agent.object().Path() + ": destination " + Point(agent.destination_) +
            (mesh_ ? " is not near the navigation mesh" : " cannot be reached, there is no navigation mesh"));
        agent.warned_ = true;
    }
    return false;
}

bool Navigation::SetDestination(NavAgent& agent, const glm::vec3& target) {
    const bool same =
        agent.hasDestination_ &&
        glm::all(glm::lessThanEqual(glm::abs(target - agent.destination_), glm::vec3(kSameTarget)));
    if (same && (agent.targetOnMesh_ || agent.warned_)) return agent.targetOnMesh_ && agent.isOnNavMesh();
    if (!same) agent.warned_ = false;
    agent.destination_ = target;
    agent.hasDestination_ = true;
    agent.arrived_ = false;
    if (!ResolveTarget(agent)) {
        if (agent.isOnNavMesh()) crowd_->RequestVelocity(agent.crowdIndex_, glm::vec3(0.0f));
        return false;
    }
    ApplyMotionState(agent);
    return agent.isOnNavMesh();
}

void Navigation::ApplyMotionState(NavAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0) return;
    if (agent.hasDestination_ && agent.targetOnMesh_ && !agent.stopped_ && !agent.arrived_) {
        crowd_->RequestTarget(agent.crowdIndex_, agent.target_);
    } else {
        crowd_->RequestVelocity(agent.crowdIndex_, glm::vec3(0.0f));
    }
}

bool Navigation::Warp(NavAgent& agent, const glm::vec3& position) {
    Detach(agent);
    agent.hasDestination_ = false;
    agent.targetOnMesh_ = false;
    agent.arrived_ = false;
    const auto spot = mesh_ ? mesh_->FindNearest(position, settings_.searchExtents) : std::nullopt;
    agent.transform().SetPosition(spot ? spot->position : position);
    Attach(agent);
    return agent.isOnNavMesh();
}

bool Navigation::HasPath(const NavAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0 || !agent.hasDestination_ || !agent.targetOnMesh_) return false;
    if (agent.arrived_) return true;
    const dtCrowdAgent& a = crowd_->agent(agent.crowdIndex_);
    return a.targetState == DT_CROWDAGENT_TARGET_VALID && a.corridor.getPathCount() > 0;
}

bool Navigation::PathPending(const NavAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0) return false;
    const unsigned char s = crowd_->agent(agent.crowdIndex_).targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float Navigation::RemainingDistance(const NavAgent& agent) const {
    if (!HasPath(agent) || agent.arrived_) {
        // While the search runs, the straight distance is the best estimate there is.
        if (PathPending(agent))
            return glm::distance(crowd_->position(agent.crowdIndex_), agent.target_.position);
        return 0.0f;
    }
    const dtCrowdAgent& a = crowd_->agent(agent.crowdIndex_);
    constexpr int kMaxCorners = 256;
    float corners[kMaxCorners * 3];
    int count = 0;
    if (dtStatusFailed(mesh_->query().findStraightPath(a.npos, a.corridor.getTarget(), a.corridor.getPath(),
                                                       a.corridor.getPathCount(), corners, nullptr, nullptr,
                                                       &count, kMaxCorners))) {
        return glm::distance(crowd_->position(agent.crowdIndex_), agent.target_.position);
    }
    float total = 0.0f;
    glm::vec3 prev = crowd_->position(agent.crowdIndex_);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 c(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
        total += glm::distance(prev, c);
        prev = c;
    }
    return total;
}

glm::vec3 Navigation::Velocity(const NavAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0) return glm::vec3(0.0f);
    // As of the crowd step it is drawn on: the crowd itself may be working on the next one.
    return velocities_[static_cast<size_t>(agent.crowdIndex_)];
}

// ---- the frame ----

void Navigation::OnInput(World& world) {
    Advance(world);
    TellMoving();
}

void Navigation::Advance(World& world) {
    if (!crowd_ || agents_.empty()) return;
    float dt = world.time().deltaTime;
    if (!(dt > 0.0f)) return;

    // Parents are looked up again only when objects have changed parents.
    const uint64_t tree = world.hierarchyChanges();
    if (tree != treeSeen_) {
        treeSeen_ = tree;
        for (NavAgent* a : agents_) a->parentPlacing_ = a->placing_->parent();
    }
    for (NavAgent* a : agents_) {
        if (MovedElsewhere(*a)) {
            // Something else moved the object: the crowd follows it there.
            Detach(*a);
            Attach(*a);
        }
    }
    if (crowd_->count() == 0) return;  // nobody on the mesh: the crowd has nothing to do
    for (int steps = clock_.Advance(dt); steps > 0; --steps) Step(CrowdClock::kStep);
    const float along = clock_.along();
    const float frame = world.time().deltaTime;
    for (NavAgent* a : agents_) {
        if (!a->placed_) MoveObject(*a, along, frame);  // one placed stands still until its next step
    }
}

void Navigation::Step(float dt) {
    // The update started a crowd step ago has run beside the frames since: its walkers are placed now,
    // and the next one starts.
    if (crowd_->TakeUpdated()) Land();
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        NavAgentParams p = ParamsOf(*a);
        // Wall avoidance would hold an agent half a radius short of a goal next to a wall. One standing
        // has nowhere to steer: it stays an obstacle to the others, and its own sampling is saved. So is
        // that of one with nobody near (the mesh already keeps it a radius off the walls) until someone
        // comes within its query range.
        const bool walking = a->hasDestination_ && a->targetOnMesh_ && !a->stopped_ && !a->arrived_;
        p.avoidance = walking && !a->nearGoal_ && crowd_->landed(a->crowdIndex_).neighbours > 0;
        if (!(p == params_[static_cast<size_t>(a->crowdIndex_)])) {
            crowd_->SetParams(a->crowdIndex_, p);
            params_[static_cast<size_t>(a->crowdIndex_)] = p;
        }
    }
    crowd_->Update(dt);
}

void Navigation::Land() {
    for (NavAgent* a : agents_) {
        a->nearGoal_ = false;
        if (a->crowdIndex_ < 0) continue;
        const NavLanded& landed = crowd_->landed(a->crowdIndex_);
        // Where the last update found it is where this one started from.
        NoteStep(*a, landed.position);
        // The heading its walk asks for holds until the next step; the frames turn it that way.
        const glm::vec3 v = landed.velocity;
        velocities_[static_cast<size_t>(a->crowdIndex_)] = v;
        NoteMoving(*a, v);
        a->stepMoving_ = v.x * v.x + v.z * v.z > 1e-4f;
        if (a->stepMoving_) a->stepHeading_ = std::atan2(v.x, v.z);
        if (a->stepMoving_ || a->stepFrom_ != a->stepTo_) a->placed_ = false;  // it has a way to go now
        if (a->arrived_ || a->stopped_ || !a->targetOnMesh_) {
            // Braked to a stand: out of the crowd's work until it walks again.
            if (a->stepTo_ == a->stepFrom_ && v == glm::vec3(0.0f)) crowd_->Park(a->crowdIndex_);
            continue;
        }
        // Only the last corners of a found path are left (the crowd measured them as it finished).
        const float left = landed.left;
        if (left < 0.0f) continue;
        a->nearGoal_ = left < ParamsOf(*a).radius * 2.0f + a->stoppingDistance;
        if (left <= std::max(a->stoppingDistance, kArriveDistance)) {
            a->arrived_ = true;
            crowd_->RequestVelocity(a->crowdIndex_, glm::vec3(0.0f));
        }
    }
}

bool Navigation::MovedElsewhere(const NavAgent& agent) {
    const Transform& t = *agent.placing_;
    const Transform* parent = agent.parentPlacing_;
    return t.ownVersion() != agent.syncedVersion_ || (parent ? parent->version() : 0) != agent.parentVersion_;
}

void Navigation::NoteSynced(NavAgent& agent) {
    const Transform& t = *agent.placing_;
    const Transform* parent = t.parent();
    agent.syncedVersion_ = t.ownVersion();
    // Read, so the parent's placement is up to date: a move of any ancestor from now on changes it.
    agent.parentVersion_ = parent ? parent->version() : 0;
}

void Navigation::NoteStep(NavAgent& agent, const glm::vec3& position) {
    agent.stepFrom_ = agent.stepTo_;
    agent.localFrom_ = agent.localTo_;
    agent.stepTo_ = position;
    const Transform* parent = agent.placing_->parent();
    agent.localTo_ = parent ? parent->InverseTransformPoint(position) : position;
}

void Navigation::MoveObject(NavAgent& agent, float along, float dt) {
    if (agent.crowdIndex_ < 0) return;
    // Nothing has moved it since the frame began (Advance has seen to that): it stands where we last
    // put it. A walker standing where it was last put is not touched at all.
    const bool still = agent.stepFrom_ == agent.stepTo_ && !agent.stepMoving_;
    if (still && agent.placed_) return;
    Transform& t = *agent.placing_;
    bool yawKnown = agent.yawKnown_;
    // Nor is one standing still moved again: that would mark its whole figure moved. Its parent stands
    // where it stood when the step was noted, so the way between the two is walked in the parent's space.
    const glm::vec3 at =
        agent.stepFrom_ == agent.stepTo_ ? agent.localTo_ : glm::mix(agent.localFrom_, agent.localTo_, along);
    const bool move = agent.placedKnown_ ? agent.placedAt_ != at : t.localPosition() != at;
    bool turned = false;
    // Walking straight on, it faces where it goes already: nothing to turn.
    if (agent.stepMoving_ && !(yawKnown && agent.yaw_ == agent.stepHeading_)) {
        const float current = yawKnown ? agent.yaw_ : Yaw(t.rotation());
        const float wanted = agent.stepHeading_;
        // Both lie within half a turn of straight ahead, so one step brings the difference there too.
        constexpr float kTurn = 2.0f * glm::pi<float>();
        float turn = wanted - current;
        if (turn > 0.5f * kTurn) turn -= kTurn;
        if (turn < -0.5f * kTurn) turn += kTurn;
        const float limit = glm::radians(std::max(agent.angularSpeed, 0.0f)) * dt;
        // Walking straight on, the heading it has is the one it keeps: a turn within reach ends on the
        // very heading wanted, so the next frames see no turn at all.
        if (!yawKnown || turn != 0.0f) {
            agent.yaw_ = std::abs(turn) <= limit ? wanted : current + std::clamp(turn, -limit, limit);
            if (agent.yaw_ > 0.5f * kTurn) agent.yaw_ -= kTurn;
            if (agent.yaw_ < -0.5f * kTurn) agent.yaw_ += kTurn;
            turned = true;
            yawKnown = true;
        }
    }
    // Placed and turned as one change: its figure is marked moved once.
    if (turned) {
        glm::quat facing = glm::angleAxis(agent.yaw_, glm::vec3(0, 1, 0));
        if (const Transform* parent = t.parent()) facing = glm::inverse(parent->rotation()) * facing;
        t.SetLocalPositionAndRotation(move ? at : t.localPosition(), facing);
    } else if (move) {
        t.SetLocalPosition(at);
    }
    // Its parent has not moved since Advance looked: only its own version is new.
    agent.syncedVersion_ = t.ownVersion();
    agent.placedAt_ = at;
    agent.placedKnown_ = true;
    agent.yawKnown_ = yawKnown;
    agent.placed_ = still;
}

}  // namespace engine
