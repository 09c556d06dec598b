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
    /// One crowd step: takes the update started by the step before (Land), sends the agents' changed
    /// parameters and starts the next update.
    void Step(float dt);
    /// Notes where each agent got to in the update just finished, which have arrived and which stand
    /// still enough to be parked.
    void Land();
    /// The frame's crowd steps and placing of the agents.
    void Advance(World& world);
    /// Queues the agent for its moving watcher when its speed has crossed the watched one.
    void NoteMoving(NavAgent& agent, const glm::vec3& velocity);
    /// Tells the queued watchers.
    void TellMoving();
    /// Whether something other than the crowd moved the agent's object since it was last synced.
    static bool MovedElsewhere(const NavAgent& agent);
    static void NoteSynced(NavAgent& agent);
    /// The agent's new crowd position, as the end of the way its frames place it along.
    static void NoteStep(NavAgent& agent, const glm::vec3& position);
    /// Puts the object `along` (0 to 1) the way between its last two crowd positions and turns it by up
    /// to `dt` of its turning speed.
    void MoveObject(NavAgent& agent, float along, float dt);

    Settings settings_;
    GeometrySource source_;
    NavBakeCache cache_;
    std::shared_ptr<const NavMeshData> data_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavAgent*> agents_;
    std::vector<NavAgentParams> params_;  // last sent to the crowd, by crowd index
    std::vector<glm::vec3> velocities_;   // as of the update last landed, by crowd index
    std::vector<NavAgent*> movingQueue_;  // agents whose moving watchers are to be told
    int bakes_ = 0;
    CrowdClock clock_;
    uint64_t treeSeen_ = 0;  // the world's hierarchy changes when the agents' parents were last looked up
};

}  // namespace engine
