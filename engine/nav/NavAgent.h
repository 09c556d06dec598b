#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavAgentParams.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class Navigation;

/// Walks its object along the navigation mesh to a destination, turning it to face where it goes.
/// The Navigation subsystem moves every agent once per frame, before the physics steps; a destination
/// set in a frame hook is walked towards from the crowd step after the one running (see Navigation).
class NavAgent : public Component {
    EC_COMPONENT(NavAgent)
public:
    float speed = 3.5f;           ///< metres per second
    float angularSpeed = 120.0f;  ///< degrees per second
    float acceleration = 8.0f;    ///< metres per second squared
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;

    template <class B>
    static void Describe(B& b) {
        b.Field("speed", &NavAgent::speed)
            .Field("angularSpeed", &NavAgent::angularSpeed)
            .Field("acceleration", &NavAgent::acceleration)
            .Field("stoppingDistance", &NavAgent::stoppingDistance)
            .Field("radius", &NavAgent::radius)
            .Field("height", &NavAgent::height);
    }

    void OnEnable() override;
    void OnDisable() override;

    /// Walks to the nearest point of the mesh near `target`. False (logged once per target) when there is
    /// no mesh, no mesh point near the target, or the agent itself is not on the mesh. Asking again for
    /// the same target costs nothing and keeps the current walk.
    bool SetDestination(const glm::vec3& target);
    /// The target last asked for, as given.
    const glm::vec3& destination() const { return destination_; }
    /// True while walking to, or standing at, a reachable destination.
    bool hasPath() const;
    /// True while the path is still being searched.
    bool pathPending() const;
    /// Distance left along the path; 0 without a path or once arrived.
    float remainingDistance() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    bool isStopped() const { return stopped_; }
    /// Brakes to a stand and keeps the destination; Resume walks on.
    void Stop();
    void Resume();
    /// Forgets the destination and brakes.
    void ResetPath();
    glm::vec3 velocity() const;
    /// Calls `changed(true)` when the agent's speed along the ground rises above `speed` (m/s) and
    /// `changed(false)` when it drops to it again (an agent off the mesh stands), and at once with what
    /// is true now: whoever follows the walk learns of it without asking every frame. One watcher at a
    /// time; an empty function ends the watch.
    void WatchMoving(float speed, std::function<void(bool)> changed);
    /// Moves to the mesh point nearest `position` at once, forgetting the destination.
    bool Warp(const glm::vec3& position);

private:
    friend class Navigation;
    int crowdIndex_ = -1;
    int slot_ = -1;  // in the navigation's list of agents
    bool stepMoving_ = false;
    bool placed_ = false;  // standing where its last crowd step left it, with the frame drawn there
    // The facing we last turned it to, while nothing else has turned it since (known): it need not be
    // read back out of its world placement, which may then stay stale until someone reads it.
    bool facingKnown_ = false;
    bool nearGoal_ = false;  // the end of the path is within reach
    // Parked in the crowd by us and sent nowhere since: the crowd leaves it where it stands.
    bool parked_ = false;
    // Where the crowd had it one crowd step ago and has it now, in its parent's space: frames between
    // crowd steps draw it between the two. The parent stays where it was meanwhile, or the agent is put
    // on the crowd afresh.
    glm::vec3 localFrom_{0.0f};
    glm::vec3 localTo_{0.0f};
    // Ground directions (x, z) as unit vectors: the way its last crowd step walked it, while it moves,
    // and the way it faces.
    glm::vec2 heading_{0.0f, 1.0f};
    glm::vec2 facing_{0.0f, 1.0f};
    // The fields the crowd's parameters were last made from, and what they made: made again only when
    // one of the fields has changed.
    float paramsFrom_[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    NavAgentParams params_;

    Navigation* nav_ = nullptr;
    glm::vec3 destination_{0.0f};
    NavPoint target_;              // destination snapped onto the mesh
    bool hasDestination_ = false;  // a destination was asked for
    bool targetOnMesh_ = false;    // ... and it snapped onto the mesh
    bool arrived_ = false;
    bool stopped_ = false;
    bool warned_ = false;  // the failure for destination_ was logged already
    bool placementWarned_ = false;
    // WatchMoving: the speed, the watcher and what it was last told.
    bool movingTold_ = false;
    bool movingQueued_ = false;
    float movingSpeed_ = 0.0f;
    std::function<void(bool)> movingChanged_;
};

}  // namespace engine
