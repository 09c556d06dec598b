#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/CrowdWorker.h"
#include "engine/nav/NavAgentParams.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

/// Where an update left one walker, copied on the crowd's thread as the update finishes: reading these
/// few values instead of the walker itself keeps the crowd's own state in the cache of the thread that
/// works on it.
struct NavLanded {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    /// The velocity it steered for (the others' avoidance takes it into account).
    glm::vec3 desired{0.0f};
    /// The walk left through its corners when they end at the goal of a found path; negative while it
    /// has no such path (or has been sent elsewhere since).
    float left = -1.0f;
    /// Other walkers within its query range.
    int neighbours = 0;
};

/// The walkers on one navigation mesh, steered together (paths, avoidance, separation) by DetourCrowd.
/// It holds a fixed number of agents; the owner makes a bigger one when it fills up.
///
/// Update steps the crowd beside the frames, in two parts on a thread each: every part steers half the
/// walkers and holds the other half as obstacles where the step before left them, moving as they moved
/// then. Targets and velocities asked for meanwhile wait and are sent when it has finished, so they count
/// from the update after; any other use of the crowd first waits for the update to finish (Settle).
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
    /// still see it and walk round it, but it is not steered, pushed or moved. True when it is parked
    /// (now or already).
    bool Park(int index);
    /// Starts a step of `dt` beside the caller (after the one before has finished).
    void Update(float dt);
    /// Waits for a running update and sends the requests made meanwhile.
    void Settle() const {
        bool idle = waiting_.empty();
        for (const Part& part : parts_) idle = idle && !part.worker.busy();
        if (!idle) SettleNow();
    }
    /// True once after each update, when it has finished: its results are there to be read.
    bool TakeUpdated();

    /// The walker as the update last finished left it (or as added since). Without waiting: the caller
    /// reads it between TakeUpdated and the next Update.
    const NavLanded& landed(int index) const { return landed_[static_cast<size_t>(index)]; }

    const dtCrowdAgent& agent(int index) const;
    glm::vec3 position(int index) const;
    glm::vec3 velocity(int index) const;
    /// A part of the crowd (all have the same settings), for setting the same walkers beside it on bare
    /// DetourCrowd.
    const dtCrowd& detour() const {
        Settle();
        return *parts_[0].crowd;
    }

private:
    NavCrowd() = default;
    struct Request {
        int index;
        bool velocity;  // a velocity, else a target
        NavPoint target;
    };
    void Send(const Request& request) const;
    void SettleNow() const;

    struct Deleter {
        void operator()(dtCrowd* p) const;
    };
    static constexpr int kParts = 2;
    struct Part {
        std::unique_ptr<dtCrowd, Deleter> crowd;
        // Declared after the crowd, so that it has stopped before the crowd goes.
        CrowdWorker worker;
        NavCrowd* whole = nullptr;
        int which = 0;
    };
    /// The part that steers the walker at `index`.
    static int PartOf(int index) { return index % kParts; }
    dtCrowd& Steering(int index) const { return *parts_[static_cast<size_t>(PartOf(index))].crowd; }
    /// On a part's thread: places the other parts' walkers, updates, and notes where its own got to.
    static void StepPart(void* part, dtCrowd& crowd, float dt);

    mutable std::array<Part, kParts> parts_;
    mutable std::vector<Request> waiting_;
    // Written by the parts' threads (each its own walkers) while an update runs, read between updates.
    mutable std::vector<NavLanded> landed_;
    // The walkers as the running update found them: what each part sees of the others'.
    std::vector<NavLanded> before_;
    bool updated_ = false;
    int capacity_ = 0;
    int count_ = 0;
    float maxRadius_ = 0.0f;
};

}  // namespace engine
