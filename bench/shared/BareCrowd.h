// The walkers of the game's crowd on a DetourCrowd of their own, for the benchmarks that set the engine
// beside the bare libraries: what a game on bare DetourCrowd would have to run for the same people.
#pragma once

#include <DetourCrowd.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/CrowdClock.h"
#include "engine/nav/CrowdWorker.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace bench {

/// The same walkers, with the same parameters and avoidance settings, over the same mesh; each walks to
/// wherever its twin in the game is sent.
class BareCrowd {
public:
    BareCrowd(const engine::NavMesh& mesh, const engine::NavCrowd& from)
        : twin_(static_cast<size_t>(from.capacity()), -1), sent_(twin_.size()) {
        crowd_->init(from.capacity(), from.maxAgentRadius(), &mesh.detour());
        for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
            crowd_->setObstacleAvoidanceParams(i, from.detour().getObstacleAvoidanceParams(i));
        for (int i = 0; i < from.capacity(); ++i) {
            const dtCrowdAgent& a = from.agent(i);
            if (!a.active) continue;
            const int twin = crowd_->addAgent(a.npos, &a.params);
            twin_[static_cast<size_t>(i)] = twin;
            if (twin < 0) continue;
            ++count_;
            const glm::vec3 at(a.npos[0], a.npos[1], a.npos[2]);
            walkers_.push_back({twin, at, at, at, glm::vec3(0.0f)});
            // On the way already: ours sets out for the same place.
            if (a.targetRef && a.targetState != DT_CROWDAGENT_TARGET_VELOCITY &&
                a.targetState != DT_CROWDAGENT_TARGET_NONE)
                crowd_->requestMoveTarget(twin, a.targetRef, a.targetPos);
        }
        Follow(from);
    }
    ~BareCrowd() {
        worker_.Wait();
        dtFreeCrowd(crowd_);
    }
    BareCrowd(const BareCrowd&) = delete;
    BareCrowd& operator=(const BareCrowd&) = delete;

    /// New targets, velocities and parameters of the game's walkers, passed on (outside the timed part).
    /// Called at least once a crowd step, after the game's frames and before ours: a target the game
    /// asked for stands requested in its crowd until its next update, and is sent here for ours.
    void Follow(const engine::NavCrowd& from) {
        worker_.Wait();
        for (size_t i = 0; i < twin_.size(); ++i) {
            const dtCrowdAgent& a = from.agent(static_cast<int>(i));
            if (twin_[i] < 0 || !a.active) continue;
            dtCrowdAgent& mine = *crowd_->getEditableAgent(twin_[i]);
            if (!SameParams(mine.params, a.params)) crowd_->updateAgentParameters(twin_[i], &a.params);
            // A walker the game has parked (standing, out of the crowd's work) stands parked here too.
            if (a.state != mine.state) {
                mine.state = a.state;
                if (a.state != DT_CROWDAGENT_STATE_WALKING) {
                    for (float* v : {mine.vel, mine.dvel, mine.nvel}) v[0] = v[1] = v[2] = 0.0f;
                    mine.desiredSpeed = 0.0f;
                    mine.nneis = 0;
                }
            }
            Sent& sent = sent_[i];
            if (a.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
                // Stopped at a goal or steered by hand: the twin stops or is steered too.
                if (mine.targetState != DT_CROWDAGENT_TARGET_VELOCITY || !Same(mine.targetPos, a.targetPos))
                    crowd_->requestMoveVelocity(twin_[i], a.targetPos);
                sent.pending = false;
                continue;
            }
            if (a.targetState != DT_CROWDAGENT_TARGET_REQUESTING) {
                sent.pending = false;  // the game's crowd has taken up what it was asked
                continue;
            }
            // Asked since the game's last update; sent once, unless it was asked again for elsewhere.
            if (sent.pending && sent.ref == a.targetRef && Same(sent.pos, a.targetPos)) continue;
            crowd_->requestMoveTarget(twin_[i], a.targetRef, a.targetPos);
            sent = {a.targetRef, {a.targetPos[0], a.targetPos[1], a.targetPos[2]}, true};
        }
    }
    /// Our crowd's clock set to the game's, so that both step on the same frames.
    void KeepTime(const engine::CrowdClock& clock) {
        worker_.Wait();
        clock_ = clock;
    }
    /// Steps the crowd as the game does, by the game's crowd clock and on a thread of its own: each step
    /// waits for the one before and runs beside what the caller does next.
    void Update(float dt) {
        for (int steps = clock_.Advance(dt); steps > 0; --steps) {
            worker_.Start(*crowd_, engine::CrowdClock::kStep);
            landing_ = true;
        }
    }
    /// What a game on the bare crowd does to show its walkers (after Settle): where each got to and the
    /// way it walks, read once a crowd step, and each frame a place between its last two positions.
    void Place() {
        if (landing_) {
            landing_ = false;
            for (Walker& w : walkers_) {
                const dtCrowdAgent& a = *crowd_->getAgent(w.index);
                w.from = w.to;
                w.to = {a.npos[0], a.npos[1], a.npos[2]};
                w.velocity = {a.vel[0], a.vel[1], a.vel[2]};
            }
        }
        const float along = clock_.along();
        for (Walker& w : walkers_) w.at = w.from + (w.to - w.from) * along;
    }
    /// Until the step running has finished, as NavCrowd::Settle.
    void Settle() { worker_.Wait(); }
    int count() const { return count_; }

private:
    struct Sent {
        dtPolyRef ref = 0;
        float pos[3] = {0.0f, 0.0f, 0.0f};
        bool pending = false;  // the game's twin still stands requested for it
    };
    static bool Same(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }
    static bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
        return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
               a.maxSpeed == b.maxSpeed && a.updateFlags == b.updateFlags &&
               a.collisionQueryRange == b.collisionQueryRange &&
               a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight;
    }

    struct Walker {
        int index;  // in our crowd
        glm::vec3 from, to, at, velocity;
    };
    dtCrowd* crowd_ = dtAllocCrowd();
    std::vector<Walker> walkers_;
    bool landing_ = false;   // a step has been started since the walkers were last read
    std::vector<int> twin_;  // the game's crowd index -> ours, -1 for none
    std::vector<Sent> sent_;
    int count_ = 0;
    engine::CrowdClock clock_;
    engine::CrowdWorker worker_;
};

}  // namespace bench
