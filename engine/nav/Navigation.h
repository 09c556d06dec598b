#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Result.h"
#include "engine/core/Subsystem.h"
#include "engine/nav/CrowdClock.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavAgent;

/// The navigation mesh of the current scene and the crowd of agents walking on it.
///
/// A scene's mesh is baked when the scene has loaded, from the geometry the source gathers (walkable
/// colliders as floor, other solid colliders as obstacles). Bakes are cached by a hash of their input
/// and the bake settings: in memory, and in files when a cache folder is set.
/// Agents move once per frame in the input phase, by that frame's scaled time: before physics and
/// before the frame hooks, so those see this frame's positions. The crowd keeps its own time
/// (CrowdClock) and works out each step on a thread of its own during the frames up to the next one;
/// each frame places the walkers between the two crowd positions of the step taken last, so what is
/// drawn is a crowd step behind the crowd. Destinations set in frame hooks are walked towards from the
/// crowd step after the one running.
/// At time scale 0 nobody moves.
class Navigation : public Subsystem {
public:
    struct Settings {
        NavBakeSettings bake;
        /// How far from a requested point (each axis, either way) the nearest mesh point is searched.
        glm::vec3 searchExtents{4.0f, 4.0f, 4.0f};
        int initialCrowdCapacity = 64;
        /// Where baked meshes are kept between processes (NavDiskCache); empty: only in memory.
        std::filesystem::path cacheDir;
    };
    /// Fills the geometry of the world's current scene.
    using GeometrySource = std::function<void(World&, NavGeometry&)>;

    Navigation();
    ~Navigation() override;

    Phase phase() const override { return Phase::Navigation; }
    void OnInput(World& world) override;
    void OnSceneLoaded(World& world) override;
    void OnSceneUnloading(World& world) override;

    Settings& settings() { return settings_; }
    void SetGeometrySource(GeometrySource source) { source_ = std::move(source); }

    /// Gathers the world's geometry and bakes it (or takes it from the cache). A failure is logged too;
    /// an empty level gives no mesh and no failure.
    Result<> Rebuild(World& world);
    /// Bakes this geometry (or takes it from the cache) and puts the agents on it.
    Result<> Build(const NavGeometry& geometry);
    /// Drops the mesh; agents stay registered and go back on the next mesh.
    void Clear();

    const NavMesh* mesh() const { return mesh_.get(); }
    const NavCrowd* crowd() const { return crowd_.get(); }
    /// The crowd's time beside the frames': which frames take a crowd step (benchmarks keep step with it).
    const CrowdClock& crowdClock() const { return clock_; }
    /// Bakes actually run (misses of both caches), for tests and the log.
    int bakeCount() const { return bakes_; }
    NavBakeCache& cache() { return cache_; }

    /// Whether a velocity is faster than `speed` along the ground (NavAgent::WatchMoving).
    static bool MovingFaster(const glm::vec3& velocity, float speed) {
        return velocity.x * velocity.x + velocity.z * velocity.z > speed * speed;
    }

    /// Nearest mesh point within the search extents.
    std::optional<NavPoint> FindNearest(const glm::vec3& point) const;
    /// Corners of the shortest walk between two points snapped onto the mesh; empty when either is off it.
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;

private:
    friend class NavAgent;
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    bool SetDestination(NavAgent& agent, const glm::vec3& target);
    void ApplyMotionState(NavAgent& agent);
    bool Warp(NavAgent& agent, const glm::vec3& position);
    float RemainingDistance(const NavAgent& agent) const;
    bool PathPending(const NavAgent& agent) const;
    bool HasPath(const NavAgent& agent) const;
    glm::vec3 Velocity(const NavAgent& agent) const;

    Result<> Use(std::shared_ptr<const NavMeshData> data);
    /// The mesh kept on disk under the key, already in use; false when there is none usable.
    bool UseStored(uint64_t key);
    /// A crowd for the mesh in use, with every registered agent put on it.
    Result<> AttachAll();
    Result<> MakeCrowd(int capacity);
    void Attach(NavAgent& agent);
    void Detach(NavAgent& agent);
    bool ResolveTarget(NavAgent& agent);
    /// One crowd step of `dt`, taken in a frame of `frame`: takes the update started by the step before
    /// (Land), sends the agents' changed parameters and starts the next update.
    void Step(float dt, float frame);
    /// The agent's part of a crowd step: lands it when an update has finished, and sends its parameters
    /// when they differ from what the crowd has.
    void StepAgent(NavAgent& agent, bool landing, float frame);
    /// Notes where the agent got to in the update just finished, whether it has arrived or stands still
    /// enough to be parked, and whether the frames up to the next step have to place it.
    void Land(NavAgent& agent, const NavLanded& landed, float radius, float frame);
    /// The frame's crowd steps and placing of the agents.
    void Advance(World& world);
    /// The parents of the agents, looked up again (after changes of the hierarchy or the agents).
    void FindParents();
    /// Re-attaches every agent that something other than the crowd moved since it was last synced.
    void FollowMovedElsewhere();
    /// The walkers the frames place until the next crowd step, listed afresh in a frame of `frame`.
    void ListPlacing(float frame);
    /// Adds the agent to the frames' placing unless it stands where it was last put, with this frame's
    /// turn.
    void ListPlacing(NavAgent& agent, float frame);
    /// Queues the agent for its moving watcher when its speed has crossed the watched one.
    void NoteMoving(NavAgent& agent, const glm::vec3& velocity);
    /// Tells the queued watchers.
    void TellMoving();
    void NoteSynced(NavAgent& agent);
    /// A point of the world in the space of the agent's parent, as of the frame's look at the parents.
    glm::vec3 InParentSpace(const NavAgent& agent, const glm::vec3& world);
    /// Puts the walker `along` (0 to 1) the way between its last two crowd positions and turns it by up
    /// to `dt` of its turning speed; false once it has nothing more to do until the next crowd step.
    struct Placing;
    bool Place(Placing& walker, float along, float dt);
    /// The turn of the walker towards its heading this frame, as its facing in its parent's space; false
    /// when it does not turn.
    bool Turn(Placing& walker, float dt, glm::quat& facing);

    // Per registered agent (NavAgent::slot_): what tells whether something else has moved it.
    struct Synced {
        Transform* transform = nullptr;
        uint64_t own = 0;         // its own version after the last placing we made (or saw)
        uint64_t parentSeen = 0;  // its parent's version then
        uint32_t parent = 0;      // in parents_; 0 is the scene root
    };
    // A parent of agents (one for all those of a crowd, usually) as the frame found it.
    struct Parent {
        const Transform* transform = nullptr;  // null: the scene root
        uint64_t version = 0;
        bool moved = false;  // since the frame before
        // Its inverse placement and turn, worked out when it has moved.
        bool identity = true;
        bool turned = false;
        glm::mat4 inverse{1.0f};
        glm::quat unturn{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // A walker the frames place until the next crowd step: one with a way to go or a turn to make.
    struct Placing {
        Transform* transform;
        NavAgent* agent;
        glm::vec3 from, to;  // in its parent's space
        uint32_t slot;
        bool way;      // from and to differ
        bool still;    // ... nor does it walk: placed once, then it stands
        bool turning;  // it does not face its heading yet
        bool turnNow;  // this frame's turn is worked out: `facing`
        glm::quat facing;
    };
    // The turn a frame allows, for one turning speed and frame time at a time (all walkers share one).
    struct TurnLimit {
        float speed = -1.0f;
        float dt = -1.0f;
        float cos = 1.0f;
        float sin = 0.0f;
    };
    const TurnLimit& TurnFor(float angularSpeed, float dt);
    /// The crowd's parameters of the agent's fields (avoidance aside), made again only when they change.
    static const NavAgentParams& ParamsNow(NavAgent& agent, bool& changed);
    const Parent& ParentOf(const NavAgent& agent) const;

    Settings settings_;
    GeometrySource source_;
    NavBakeCache cache_;
    std::shared_ptr<const NavMeshData> data_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavAgent*> agents_;
    std::vector<Synced> synced_;  // by agent slot
    std::vector<Parent> parents_;
    std::vector<Placing> placing_;
    bool parentsStale_ = true;  // agents have come or gone since the parents were looked up
    bool placingStale_ = true;  // agents have been put on or taken off the crowd since placing_ was listed
    TurnLimit turn_;
    std::vector<NavAgentParams> params_;  // last sent to the crowd, by crowd index
    std::vector<glm::vec3> velocities_;   // as of the update last landed, by crowd index
    std::vector<NavAgent*> movingQueue_;  // agents whose moving watchers are to be told
    int bakes_ = 0;
    CrowdClock clock_;
    uint64_t treeSeen_ = 0;  // the world's hierarchy changes when the agents' parents were last looked up
};

}  // namespace engine
