#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/CrowdWorker.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

/// What the crowd needs to know about one walker.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    /// Steer around walls and other agents; off for the last steps to a goal, which may lie at a wall.
    bool avoidance = true;

    bool operator==(const NavAgentParams&) const = default;
};

/// Where an update left one walker, copied on the crowd's thread as the update finishes: reading these
/// few values instead of the walker itself keeps the crowd's own state in the cache of the thread that
/// works on it.
struct NavLanded {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    /// The walk left through its corners when they end at the goal of a found path; negative while it
    /// has no such path (or has been sent elsewhere since).
    float left = -1.0f;
    /// Other walkers within its query range.
    int neighbours = 0;
};

/// The walkers on one navigation mesh, steered together (paths, avoidance, separation) by DetourCrowd.
/// It holds a fixed number of agents; the owner makes a bigger one when it fills up.
///
/// Update steps the crowd on a thread of its own while the frames go on. Targets and velocities asked
/// for meanwhile wait and are sent when it has finished, so they count from the update after; any other
/// use of the crowd first waits for the update to finish (Settle).
class NavCrowd {
public:
    /// Null when DetourCrowd cannot be set up on the mesh.
    static std::unique_ptr<NavCrowd> Create(NavMesh& mesh, int capacity, float maxAgentRadius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int capacity() const { return capacity_; }
    float maxAgentRadius() const { return maxRadius_; }
    int count() const { return count_; }

    /// Index of the new agent at `position` (on the mesh), or -1 when the crowd is full.
    int Add(const glm::vec3& position, const NavAgentParams& params);
    void Remove(int index);
    void SetParams(int index, const NavAgentParams& params);
    /// Walks towards `target`; a parked agent is woken for it.
    bool RequestTarget(int index, const NavPoint& target);
    /// Walk with this velocity instead of towards a target; zero brakes to a stop. Any other velocity
    /// wakes a parked agent.
    void RequestVelocity(int index, const glm::vec3& velocity);
    /// Takes an agent standing still out of the crowd's own work until it is sent somewhere: the others
    /// still see it and walk round it, but it is not steered, pushed or moved.
    void Park(int index);
    /// Starts a step of `dt` beside the caller (after the one before has finished).
    void Update(float dt);
    /// Waits for a running update and sends the requests made meanwhile.
    void Settle() const;
    /// True once after each update, when it has finished: its results are there to be read.
    bool TakeUpdated();

    /// The walker as the update last finished left it (or as added since). Without waiting: the caller
    /// reads it between TakeUpdated and the next Update.
    const NavLanded& landed(int index) const { return landed_[static_cast<size_t>(index)]; }

    const dtCrowdAgent& agent(int index) const;
    glm::vec3 position(int index) const;
    glm::vec3 velocity(int index) const;
    /// The crowd itself, for setting the same walkers beside it on bare DetourCrowd.
    const dtCrowd& detour() const {
        Settle();
        return *crowd_;
    }

private:
    NavCrowd() = default;
    struct Request {
        int index;
        bool velocity;  // a velocity, else a target
        NavPoint target;
    };
    void Send(const Request& request) const;
    /// On the crowd's thread, as an update finishes.
    static void Collect(void* self, dtCrowd& crowd);

    struct Deleter {
        void operator()(dtCrowd* p) const;
    };
    std::unique_ptr<dtCrowd, Deleter> crowd_;
    // Declared after the crowd, so that it has stopped before the crowd goes.
    mutable CrowdWorker worker_;
    mutable std::vector<Request> waiting_;
    // Written by the crowd's thread while an update runs, read by the owner between updates.
    mutable std::vector<NavLanded> landed_;
    bool updated_ = false;
    int capacity_ = 0;
    int count_ = 0;
    float maxRadius_ = 0.0f;
};

}  // namespace engine
