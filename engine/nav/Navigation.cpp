/*
 * Keeps the scene's mesh and crowd and carries out the agents' requests on them. Build takes a
 * mesh from memory, from disk or from a new bake; then AttachAll makes a crowd for it and puts the
 * registered agents on it. An agent's slot_ is its index in agents_ and synced_, while crowdIndex_
 * is its index in the crowd, params_ and velocities_, or -1 when it is off the crowd. Destination
 * and stop state live in the agent, so they outlast a change of mesh and are sent again when it is
 * attached.
 */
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

// Requests for a destination this close to the current one are the same request.
constexpr float kSameTarget = 1e-3f;

std::string Point(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return text;
}

}  // namespace

Navigation::Navigation() = default;
// Agents still registered are cut loose, so that none calls back through nav_ into a subsystem
// that is gone.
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

// Without a source the geometry stays empty, and Build then ends with no mesh and no failure.
Result<> Navigation::Rebuild(World& world) {
    NavGeometry geometry;
    if (source_) source_(world, geometry);
    return Build(geometry);
}

Result<> Navigation::Build(const NavGeometry& geometry) {
    // The old mesh goes first, so empty input or a failed bake leaves no mesh instead of one that
    // belongs to other geometry.
    Clear();
    if (geometry.empty()) return {};
    const uint64_t key = NavBakeKey(geometry, settings_.bake);
    if (auto cached = cache_.Find(key)) return Use(std::move(cached));
    if (UseStored(key)) return {};

    const auto start = std::chrono::steady_clock::now();
    Result<std::shared_ptr<const NavMeshData>> baked = BakeNavMesh(geometry, settings_.bake);
    // Counted before the result is looked at, so bakes that fail or find no floor count too.
    ++bakes_;
    if (!baked) {
        const std::string error = "Navigation mesh bake failed: " + baked.error();
        Log::Error(error);
        return Fail(error);
    }
    // Nothing is cached in this case, so the next Build of the same input bakes again.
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
    // Moved out only here, because the log line and both caches above still read it.
    return Use(std::move(baked).value());
}

bool Navigation::UseStored(uint64_t key) {
    if (settings_.cacheDir.empty()) return false;
    const auto start = std::chrono::steady_clock::now();
    Result<std::shared_ptr<const NavMeshData>> stored = NavDiskCache(settings_.cacheDir).Load(key);
    // A failed load is worth a warning; a null mesh without a failure, checked below, leads to a
    // bake quietly.
    if (!stored) {
        Log::Warning(stored.error() + "; baking it again");
        return false;
    }
    if (!*stored) return false;
    // The runtime mesh is made before any member is set, so a refused file leaves the cleared
    // state for the bake to start from.
    Result<std::unique_ptr<NavMesh>> mesh = NavMesh::Create(**stored);
    if (!mesh) {
        Log::Warning("Navigation cache file for this scene was refused (" + mesh.error() +
                     "); baking it again");
        return false;
    }
    mesh_ = std::move(mesh).value();
    data_ = *stored;
    // Also kept in memory, where a later Build looks before it turns to the disk.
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
    // Leaves room to grow: with an initial capacity of 64, 10 agents get 64 places and 50 agents
    // get 100. The floor of 1 below covers a setting of 0 with no agents.
    const int wanted = std::max(settings_.initialCrowdCapacity, static_cast<int>(agents_.size()) * 2);
    if (Result<> crowd = MakeCrowd(std::max(wanted, 1)); !crowd) return crowd;
    for (NavAgent* a : agents_) Attach(*a);
    return {};
}

// Replaces the crowd and the arrays that go by crowd index. Earlier indices mean nothing
// afterwards, so callers have set them to -1 before and attach the agents again after it.
Result<> Navigation::MakeCrowd(int capacity) {
    float radius = settings_.bake.agentRadius;
    bool changed = false;
    // The crowd is created for a largest agent radius, so the widest registered agent counts, even
    // one not on the mesh now.
    for (NavAgent* a : agents_) radius = std::max(radius, ParamsNow(*a, changed).radius);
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

// The agents' indices are simply reset, with no removal one by one, since the whole crowd goes.
// Their destinations are kept for the next mesh.
void Navigation::Clear() {
    for (NavAgent* a : agents_) {
        a->crowdIndex_ = -1;
        NoteMoving(*a, glm::vec3(0.0f));
    }
    clock_.Reset();
    placing_.clear();
    placingStale_ = true;
    // The crowd was created on this mesh, so it goes first.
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
    // Finding both points also proves that there is a mesh, which the next line relies on.
    if (!a || !b) return {};
    return mesh_->FindPath(*a, *b);
}

// ---- agents ----

void Navigation::Register(NavAgent& agent) {
    // A second entry would give one agent two slots, and Unregister would take away only one of
    // them.
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agent.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    synced_.push_back({&agent.transform(), 0, 0, 0});
    // Room for every agent (and a parent each), so that the frames take nothing from the heap.
    placing_.reserve(agents_.size());
    // The extra place is for the scene root, which is parent 0.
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
        // The agents behind the gap have moved down by one: after slot 2 of 5 goes, those in 3 and
        // 4 get slots 2 and 3. synced_ was shortened at the same place, so the slots fit both
        // lists.
        for (size_t i = static_cast<size_t>(slot); i < agents_.size(); ++i)
            agents_[i]->slot_ = static_cast<int>(i);
    }
    agent.slot_ = -1;
    parentsStale_ = true;
    // Comes after Detach, which may itself have queued the agent; a pointer left in the queue
    // would still be used once the agent is gone.
    if (agent.movingQueued_) {
        agent.movingQueued_ = false;
        std::erase(movingQueue_, &agent);
    }
}

// Puts the agent on the mesh point nearest to its transform. It is detached first, so it never
// holds two places in the crowd; without a crowd or a mesh point in reach it stays at index -1.
void Navigation::Attach(NavAgent& agent) {
    Detach(agent);
    Transform& t = agent.transform();
    NoteSynced(agent);  // off the mesh: try again once something moves it
    agent.facingKnown_ = false;
    if (!crowd_) return;
    const auto spot = mesh_->FindNearest(t.position(), settings_.searchExtents);
    if (!spot) {
        // One warning for each stay off the mesh: the mark is cleared when the agent gets a place
        // again.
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
            // Reset before the new crowd exists: Attach begins with Detach, which would otherwise
            // remove agents from the new crowd by their old indices.
            a->crowdIndex_ = -1;
            NoteMoving(*a, glm::vec3(0.0f));
        }
        if (!MakeCrowd(capacity)) return;  // logged; the agent stays off the mesh
        for (NavAgent* a : agents_) {
            // This agent is left out because the call under way adds it itself below. The mesh is
            // the same, so the spot found above still holds.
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
    // Kept in the parent's space, so a parent that moves carries the agent along.
    agent.localFrom_ = agent.localTo_ = parent ? parent->InverseTransformPoint(at) : at;
    agent.stepMoving_ = false;
    agent.placed_ = false;
    // Records what the crowd now has, so that a step needs to send only parameters that differ.
    params_[static_cast<size_t>(index)] = params;
    velocities_[static_cast<size_t>(index)] = glm::vec3(0.0f);
    // The mesh may be another one than when the destination was set, so the old target point
    // cannot be relied on.
    if (agent.hasDestination_) ResolveTarget(agent);
    ApplyMotionState(agent);
}

// Takes the agent off the crowd but leaves its destination, which Attach picks up again. The list
// of walkers to place is marked stale, since it may still hold this agent.
void Navigation::Detach(NavAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->Remove(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.parked_ = false;
    placingStale_ = true;
    NoteMoving(agent, glm::vec3(0.0f));
}

bool Navigation::ResolveTarget(NavAgent& agent) {
    const auto spot = mesh_ ? mesh_->FindNearest(agent.destination_, settings_.searchExtents) : std::nullopt;
    agent.targetOnMesh_ = spot.has_value();
    if (spot) {
        agent.target_ = *spot;
        return true;
    }
    // Warns once for each destination; SetDestination clears the mark when a different one is
    // asked for.
    if (!agent.warned_) {
        Log::Warning(
            "NavAgent on " + agent.object().Path() + ": destination " + Point(agent.destination_) +
            (mesh_ ? " is not near the navigation mesh" : " cannot be reached, there is no navigation mesh"));
        agent.warned_ = true;
    }
    return false;
}

bool Navigation::SetDestination(NavAgent& agent, const glm::vec3& target) {
    // Compared axis by axis: after (1, 0, 0), a request for (1.0005, 0, 0) is the same, one for
    // (1.01, 0, 0) is new.
    const bool same =
        agent.hasDestination_ &&
        glm::all(glm::lessThanEqual(glm::abs(target - agent.destination_), glm::vec3(kSameTarget)));
    // A repeat with a known outcome is answered without a new search, so asking every frame is
    // cheap, and an agent that has arrived stays arrived.
    if (same && (agent.targetOnMesh_ || agent.warned_)) return agent.targetOnMesh_ && agent.isOnNavMesh();
    if (!same) agent.warned_ = false;
    agent.parked_ = false;
    agent.destination_ = target;
    agent.hasDestination_ = true;
    agent.arrived_ = false;
    if (!ResolveTarget(agent)) {
        // Stops the agent, which would otherwise go on towards its previous target.
        if (agent.isOnNavMesh()) crowd_->RequestVelocity(agent.crowdIndex_, glm::vec3(0.0f));
        return false;
    }
    ApplyMotionState(agent);
    // False here still keeps the destination: an agent off the mesh sets out for it once it is
    // attached.
    return agent.isOnNavMesh();
}

// Turns the agent's flags into the one request the crowd acts on, so it has to be called after a
// change to any of them. An agent without a reason to walk gets a zero velocity in place of its
// target.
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
    // Cleared before Attach, which would otherwise send the agent walking back to its old
    // destination.
    agent.hasDestination_ = false;
    agent.targetOnMesh_ = false;
    agent.arrived_ = false;
    const auto spot = mesh_ ? mesh_->FindNearest(position, settings_.searchExtents) : std::nullopt;
    // With no mesh point in reach the agent is still moved to the place asked for, and the result
    // is false.
    agent.transform().SetPosition(spot ? spot->position : position);
    Attach(agent);
    return agent.isOnNavMesh();
}

bool Navigation::HasPath(const NavAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0 || !agent.hasDestination_ || !agent.targetOnMesh_) return false;
    // An agent that has arrived counts as having a path, whatever the crowd's target state is by
    // then.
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
    // A path with more corners is measured as far as the last one that fits.
    constexpr int kMaxCorners = 256;
    float corners[kMaxCorners * 3];
    int count = 0;
    if (dtStatusFailed(mesh_->query().findStraightPath(a.npos, a.corridor.getTarget(), a.corridor.getPath(),
                                                       a.corridor.getPathCount(), corners, nullptr, nullptr,
                                                       &count, kMaxCorners))) {
        return glm::distance(crowd_->position(agent.crowdIndex_), agent.target_.position);
    }
    // Adds up the legs from the agent through the corners: from (0, 0, 0) by (3, 0, 0) to (3, 0,
    // 4) gives 3 + 4 = 7. The path's first corner is its start, so it adds next to nothing.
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

// Remembers the versions of the agent's transform and its parent, with 0 for no parent. A later
// difference means that something else has moved the agent, so the crowd's own placing has to be
// noted here as well.
void Navigation::NoteSynced(NavAgent& agent) {
    Synced& s = synced_[static_cast<size_t>(agent.slot_)];
    const Transform* parent = s.transform->parent();
    s.own = s.transform->ownVersion();
    s.parentSeen = parent ? parent->version() : 0;
}

}  // namespace engine
