#include "engine/nav/Navigation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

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

// The ground direction (x, z) an object turned by `q` faces; straight ahead for one facing up or down.
glm::vec2 FacingOf(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    const float length = std::sqrt(f.x * f.x + f.z * f.z);
    return length > 1e-10f ? glm::vec2(f.x, f.z) / length : glm::vec2(0.0f, 1.0f);
}

// Whether a walker facing ground direction `facing` faces `heading` (both unit vectors): within a
// quarter of a degree, which nobody sees, so that the steering's wobble from step to step does not turn
// (and mark moved) every walker's figure every step.
bool Facing(const glm::vec2& facing, const glm::vec2& heading) {
    constexpr float kCosQuarterDegree = 0.99999048f;
    return facing.x * heading.x + facing.y * heading.y >= kCosQuarterDegree;
}

// The turn about the up axis that faces ground direction `d`, from its half angle: (1 + cos, sin) points
// half way from straight ahead to `d` (SetLocalRotation normalizes it).
glm::quat FacingTurn(const glm::vec2& d) {
    if (d.y < -1.0f + 1e-6f) return {0.0f, 0.0f, 1.0f, 0.0f};  // straight back: half a turn
    return {1.0f + d.y, 0.0f, d.x, 0.0f};
}

}  // namespace

Navigation::Navigation() = default;
Navigation::~Navigation() {
    for (NavAgent* a : agents_) {
        a->nav_ = nullptr;
        a->crowdIndex_ = -1;
        a->slot_ = -1;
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
    placing_.clear();
    placingStale_ = true;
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
    agent.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    synced_.push_back({&agent.transform(), 0, 0, 0});
    // Room for every agent (and a parent each), so that the frames take nothing from the heap.
    placing_.reserve(agents_.size());
    parents_.reserve(agents_.size() + 1);
    parentsStale_ = true;
    agent.nav_ = this;
    if (crowd_) Attach(agent);
}

void Navigation::Unregister(NavAgent& agent) {
    Detach(agent);
    if (const auto it = std::find(agents_.begin(), agents_.end(), &agent); it != agents_.end()) {
        const auto slot = it - agents_.begin();
        agents_.erase(it);
        synced_.erase(synced_.begin() + slot);
        for (size_t i = static_cast<size_t>(slot); i < agents_.size(); ++i)
            agents_[i]->slot_ = static_cast<int>(i);
    }
    agent.slot_ = -1;
    parentsStale_ = true;
    if (agent.movingQueued_) {
        agent.movingQueued_ = false;
        std::erase(movingQueue_, &agent);
    }
}

void Navigation::Attach(NavAgent& agent) {
    Detach(agent);
    Transform& t = agent.transform();
    NoteSynced(agent);  // off the mesh: try again once something moves it
    agent.facingKnown_ = false;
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
    bool changed = false;
    const NavAgentParams params = ParamsNow(agent, changed);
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
    // Standing there: both ends of the way.
    const glm::vec3 at = crowd_->position(index);
    const Transform* parent = t.parent();
    agent.localFrom_ = agent.localTo_ = parent ? parent->InverseTransformPoint(at) : at;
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
    agent.parked_ = false;
    placingStale_ = true;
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
    agent.parked_ = false;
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
    agent.parked_ = false;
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
    const float dt = world.time().deltaTime;
    if (!(dt > 0.0f)) return;

    // Parents are looked up again only when objects have changed parents, or agents have come or gone.
    const uint64_t tree = world.hierarchyChanges();
    if (tree != treeSeen_ || parentsStale_) {
        treeSeen_ = tree;
        parentsStale_ = false;
        FindParents();
    }
    FollowMovedElsewhere();
    if (crowd_->count() == 0) return;  // nobody on the mesh: the crowd has nothing to do
    for (int steps = clock_.Advance(dt); steps > 0; --steps) Step(CrowdClock::kStep, dt);
    if (placingStale_) ListPlacing(dt);
    const float along = clock_.along();
    // Placing changes neither list.
    Placing* walkers = placing_.data();
    Synced* synced = synced_.data();
    size_t count = placing_.size();
    for (size_t i = 0; i < count;) {
        Placing& w = walkers[i];
        if (w.way && !w.turning) {
            // Walking straight on, as most are. Between two crowd steps `along` grows every frame, so the
            // place is a new one.
            Transform& t = *w.transform;
            const glm::vec3 at = glm::mix(w.from, w.to, along);
            if (w.turnNow) {
                w.turnNow = false;
                t.SetLocalPositionAndRotation(at, w.facing);
            } else {
                t.SetLocalPosition(at);
            }
            synced[w.slot].own = t.ownVersion();
            ++i;
            continue;
        }
        if (Place(w, along, dt)) {
            ++i;
            continue;
        }
        // Standing where its step left it, facing its way: nothing to do until the next step.
        w = walkers[--count];
    }
    placing_.erase(placing_.begin() + static_cast<std::ptrdiff_t>(count), placing_.end());
}

void Navigation::FindParents() {
    parents_.clear();
    parents_.emplace_back();  // the scene root
    for (Synced& s : synced_) {
        const Transform* parent = s.transform->parent();
        uint32_t k = 0;
        if (parent) {
            // The walkers of a crowd share a parent and were registered one after another.
            k = static_cast<uint32_t>(parents_.size() - 1);
            if (parents_[k].transform != parent) {
                for (k = 1; k < parents_.size() && parents_[k].transform != parent; ++k) {
                }
                if (k == parents_.size()) parents_.push_back({parent});
            }
        }
        s.parent = k;
    }
}

void Navigation::FollowMovedElsewhere() {
    // Read, so each parent's placement is up to date: a move of any ancestor from now on changes it.
    bool parentMoved = false;
    for (Parent& p : parents_) {
        if (!p.transform) continue;
        const uint64_t version = p.transform->version();
        p.moved = version != p.version;
        if (!p.moved) continue;
        parentMoved = true;
        p.version = version;
        // As Transform::InverseTransformPoint works it out, once for all the walkers under it.
        const glm::mat4& placement = p.transform->localToWorld();
        p.identity = placement == glm::mat4(1.0f);
        p.inverse = glm::inverse(placement);
        const glm::quat turn = p.transform->rotation();
        p.turned = turn != glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        p.unturn = glm::inverse(turn);
    }
    // Attaching changes neither list's size.
    const Synced* synced = synced_.data();
    const Parent* parents = parents_.data();
    const size_t count = synced_.size();
    for (size_t i = 0; i < count; ++i) {
        const Synced& s = synced[i];
        // An agent is synced with its parent as the parent was when the frame looked last, or since: only
        // under a parent that has moved since can it be out of step.
        if (s.transform->ownVersion() == s.own &&
            !(parentMoved && parents[s.parent].moved && parents[s.parent].version != s.parentSeen))
            continue;
        // Something else moved the object: the crowd follows it there.
        NavAgent& a = *agents_[i];
        Detach(a);
        Attach(a);
    }
}

void Navigation::NoteSynced(NavAgent& agent) {
    Synced& s = synced_[static_cast<size_t>(agent.slot_)];
    const Transform* parent = s.transform->parent();
    s.own = s.transform->ownVersion();
    s.parentSeen = parent ? parent->version() : 0;
}

const Navigation::Parent& Navigation::ParentOf(const NavAgent& agent) const {
    return parents_[synced_[static_cast<size_t>(agent.slot_)].parent];
}

glm::vec3 Navigation::InParentSpace(const NavAgent& agent, const glm::vec3& world) {
    const Parent& p = ParentOf(agent);
    if (p.identity) return world;
    return glm::vec3(p.inverse * glm::vec4(world, 1.0f));
}

const NavAgentParams& Navigation::ParamsNow(NavAgent& agent, bool& changed) {
    const float fields[4] = {agent.radius, agent.height, agent.speed, agent.acceleration};
    changed = std::memcmp(fields, agent.paramsFrom_, sizeof(fields)) != 0;
    if (changed) {
        std::memcpy(agent.paramsFrom_, fields, sizeof(fields));
        agent.params_ = ParamsOf(agent);
    }
    return agent.params_;
}

void Navigation::Step(float dt, float frame) {
    // The update started a crowd step ago has run beside the frames since: its walkers are placed now,
    // and the next one starts.
    const bool landing = crowd_->TakeUpdated();
    if (landing) placing_.clear();
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        bool changed = false;
        const NavAgentParams& params = ParamsNow(*a, changed);
        // Parked where it was last put, it stays there until it is sent on: nothing to land, and its
        // avoidance stays off (it does not walk), so only a change of its fields is sent.
        if (a->parked_ && a->placed_ && !changed && !params_[static_cast<size_t>(a->crowdIndex_)].avoidance)
            continue;
        if (landing) Land(*a, params.radius, frame);
        SendParams(*a, params);
    }
    if (landing) placingStale_ = false;
    crowd_->Update(dt);
}

void Navigation::Land(NavAgent& a, float radius, float frame) {
    a.nearGoal_ = false;
    const int index = a.crowdIndex_;
    const NavLanded& landed = crowd_->landed(index);
    // Where the last update found it is where this one started from.
    a.localFrom_ = a.localTo_;
    a.localTo_ = InParentSpace(a, landed.position);
    // The heading its walk asks for holds until the next step; the frames turn it that way.
    const glm::vec3 v = landed.velocity;
    velocities_[static_cast<size_t>(index)] = v;
    NoteMoving(a, v);
    const float ground = v.x * v.x + v.z * v.z;
    a.stepMoving_ = ground > 1e-4f;
    if (a.stepMoving_) a.heading_ = glm::vec2(v.x, v.z) / std::sqrt(ground);
    const bool way = a.localFrom_ != a.localTo_;
    if (a.stepMoving_ || way) a.placed_ = false;  // it has a way to go now
    ListPlacing(a, frame);
    if (a.arrived_ || a.stopped_ || !a.targetOnMesh_) {
        // Braked to a stand: out of the crowd's work until it walks again.
        if (!way && v == glm::vec3(0.0f)) a.parked_ = crowd_->Park(index);
        return;
    }
    // Only the last corners of a found path are left (the crowd measured them as it finished).
    const float left = landed.left;
    if (left < 0.0f) return;
    a.nearGoal_ = left < radius * 2.0f + a.stoppingDistance;
    if (left <= std::max(a.stoppingDistance, kArriveDistance)) {
        a.arrived_ = true;
        crowd_->RequestVelocity(index, glm::vec3(0.0f));
    }
}

void Navigation::SendParams(NavAgent& a, const NavAgentParams& params) {
    NavAgentParams p = params;
    // Wall avoidance would hold an agent half a radius short of a goal next to a wall. One standing has
    // nowhere to steer: it stays an obstacle to the others, and its own sampling is saved. So is that of
    // one with nobody near (the mesh already keeps it a radius off the walls) until someone comes within
    // its query range.
    const bool walking = a.hasDestination_ && a.targetOnMesh_ && !a.stopped_ && !a.arrived_;
    p.avoidance = walking && !a.nearGoal_ && crowd_->landed(a.crowdIndex_).neighbours > 0;
    NavAgentParams& sent = params_[static_cast<size_t>(a.crowdIndex_)];
    if (p == sent) return;
    crowd_->SetParams(a.crowdIndex_, p);
    sent = p;
}

void Navigation::ListPlacing(float frame) {
    placing_.clear();
    for (NavAgent* a : agents_) ListPlacing(*a, frame);
    placingStale_ = false;
}

void Navigation::ListPlacing(NavAgent& a, float frame) {
    if (a.crowdIndex_ < 0) return;
    // A walker standing where it was last put is not touched at all: that would mark its whole figure
    // moved.
    const bool way = a.localFrom_ != a.localTo_;
    if (!way && !a.stepMoving_ && a.placed_) return;
    const auto slot = static_cast<size_t>(a.slot_);
    Placing& w = placing_.emplace_back();
    w.transform = synced_[slot].transform;
    w.agent = &a;
    w.from = a.localFrom_;
    w.to = a.localTo_;
    w.slot = static_cast<uint32_t>(slot);
    w.way = way;
    w.still = !way && !a.stepMoving_;
    // Walking straight on, it faces where it goes already: nothing to turn. Most turns end within the
    // frame: this frame's is worked out now.
    w.turning = a.stepMoving_ && !(a.facingKnown_ && Facing(a.facing_, a.heading_));
    w.turnNow = w.turning && Turn(w, frame, w.facing);
}

bool Navigation::Place(Placing& w, float along, float dt) {
    Transform& t = *w.transform;
    // Its parent stands where it stood when the step was noted, so the way between the two is walked in
    // the parent's space.
    const glm::vec3 at = w.way ? glm::mix(w.from, w.to, along) : w.to;
    glm::quat facing;
    // Placed and turned as one change: its figure is marked moved once.
    if (w.turnNow) {
        w.turnNow = false;
        t.SetLocalPositionAndRotation(at, w.facing);
    } else if (w.turning && Turn(w, dt, facing)) {
        t.SetLocalPositionAndRotation(at, facing);
    } else if (t.localPosition() != at) {
        t.SetLocalPosition(at);
    }
    // Its parent has not moved since Advance looked: only its own version is new.
    synced_[w.slot].own = t.ownVersion();
    if (w.still) {
        w.agent->placed_ = true;  // one placed stands still until its next step
        return false;
    }
    return w.way || w.turning;
}

const Navigation::TurnLimit& Navigation::TurnFor(float angularSpeed, float dt) {
    if (angularSpeed != turn_.speed || dt != turn_.dt) {
        turn_.speed = angularSpeed;
        turn_.dt = dt;
        const float limit = glm::radians(angularSpeed > 0.0f ? angularSpeed : 0.0f) * dt;
        // Half a turn or more: any heading is within reach.
        turn_.cos = limit < glm::pi<float>() ? std::cos(limit) : -2.0f;
        turn_.sin = limit < glm::pi<float>() ? std::sin(limit) : 0.0f;
    }
    return turn_;
}

bool Navigation::Turn(Placing& w, float dt, glm::quat& facing) {
    NavAgent& a = *w.agent;
    const glm::vec2 wanted = a.heading_;
    glm::vec2 now = a.facingKnown_ ? a.facing_ : FacingOf(w.transform->rotation());
    const TurnLimit& limit = TurnFor(a.angularSpeed, dt);
    // The turn's cosine and sine, from the facing to the heading.
    const float cos = now.x * wanted.x + now.y * wanted.y;
    const float sin = wanted.x * now.y - wanted.y * now.x;
    if (cos >= limit.cos) {
        // Within reach it ends on the very heading wanted, so the next frames see no turn at all.
        now = wanted;
        w.turning = false;
    } else if (limit.sin != 0.0f) {
        const float s = sin >= 0.0f ? limit.sin : -limit.sin;
        // A turn keeps its length but for rounding; the heading it ends on is a unit one again.
        now = glm::vec2(now.x * limit.cos + now.y * s, now.y * limit.cos - now.x * s);
    } else if (a.facingKnown_) {
        w.turning = false;  // it cannot turn at all
        return false;
    }
    a.facing_ = now;
    a.facingKnown_ = true;
    facing = FacingTurn(now);
    const Parent& parent = ParentOf(a);
    if (parent.turned) facing = parent.unturn * facing;
    return true;
}

}  // namespace engine
