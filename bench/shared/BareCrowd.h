// The walkers of the game's crowd on a DetourCrowd of their own, for the benchmarks that set the engine
// beside the bare libraries: what a game on bare DetourCrowd would have to run for the same people.
#pragma once

#include <DetourCrowd.h>

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/CrowdClock.h"
#include "engine/nav/CrowdWorker.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace bench {

/// The same walkers, with the same parameters and avoidance settings, over the same mesh; each walks to
/// wherever its twin in the game is sent. Stepped as the game's crowd steps them: in two parts on a
/// thread each, every part steering half the walkers and holding the others as obstacles where the step
/// before left them.
class BareCrowd {
public:
    BareCrowd(const engine::NavMesh& mesh, const engine::NavCrowd& from)
        : twin_(static_cast<size_t>(from.capacity()), -1), sent_(twin_.size()) {
        for (Part& part : parts_) {
            part.crowd->init(from.capacity(), from.maxAgentRadius(), &mesh.detour());
            for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
                part.crowd->setObstacleAvoidanceParams(i, from.detour().getObstacleAvoidanceParams(i));
            part.whole = this;
        }
        parts_[1].which = 1;
        for (int i = 0; i < from.capacity(); ++i) {
            const dtCrowdAgent& a = from.agent(i);
            if (!a.active) continue;
            int twin = -1;
            for (Part& part : parts_) twin = part.crowd->addAgent(a.npos, &a.params);
            twin_[static_cast<size_t>(i)] = twin;
            if (twin < 0) continue;
            ++count_;
            Other(twin).getEditableAgent(twin)->state = DT_CROWDAGENT_STATE_INVALID;
            const glm::vec3 at(a.npos[0], a.npos[1], a.npos[2]);
            walkers_.push_back({twin, at, at, at, glm::vec3(0.0f)});
            // On the way already: ours sets out for the same place.
            if (a.targetRef && a.targetState != DT_CROWDAGENT_TARGET_VELOCITY &&
                a.targetState != DT_CROWDAGENT_TARGET_NONE)
                Steering(twin).requestMoveTarget(twin, a.targetRef, a.targetPos);
        }
        landed_.resize(static_cast<size_t>(from.capacity()));
        Land();
        before_ = landed_;
        Follow(from);
    }
    ~BareCrowd() {
        Settle();
        for (Part& part : parts_) dtFreeCrowd(part.crowd);
    }
    BareCrowd(const BareCrowd&) = delete;
    BareCrowd& operator=(const BareCrowd&) = delete;

    /// New targets, velocities and parameters of the game's walkers, passed on (outside the timed part).
    /// Called at least once a crowd step, after the game's frames and before ours: a target the game
    /// asked for stands requested in its crowd until its next update, and is sent here for ours.
    void Follow(const engine::NavCrowd& from) {
        Settle();
        for (size_t i = 0; i < twin_.size(); ++i) {
            const dtCrowdAgent& a = from.agent(static_cast<int>(i));
            if (twin_[i] < 0 || !a.active) continue;
            dtCrowd& crowd = Steering(twin_[i]);
            dtCrowdAgent& mine = *crowd.getEditableAgent(twin_[i]);
            if (!SameParams(mine.params, a.params))
                for (Part& part : parts_) part.crowd->updateAgentParameters(twin_[i], &a.params);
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
                    crowd.requestMoveVelocity(twin_[i], a.targetPos);
                sent.pending = false;
                continue;
            }
            if (a.targetState != DT_CROWDAGENT_TARGET_REQUESTING) {
                sent.pending = false;  // the game's crowd has taken up what it was asked
                continue;
            }
            // Asked since the game's last update; sent once, unless it was asked again for elsewhere.
            if (sent.pending && sent.ref == a.targetRef && Same(sent.pos, a.targetPos)) continue;
            crowd.requestMoveTarget(twin_[i], a.targetRef, a.targetPos);
            sent = {a.targetRef, {a.targetPos[0], a.targetPos[1], a.targetPos[2]}, true};
        }
    }
    /// Our crowd's clock set to the game's, so that both step on the same frames.
    void KeepTime(const engine::CrowdClock& clock) {
        Settle();
        clock_ = clock;
    }
    /// Steps the crowd as the game does, by the game's crowd clock and on a thread of its own: each step
    /// waits for the one before and runs beside what the caller does next.
    void Update(float dt) {
        for (int steps = clock_.Advance(dt); steps > 0; --steps) {
            Settle();
            before_ = landed_;
            for (Part& part : parts_)
                part.worker.Start(*part.crowd, engine::CrowdClock::kStep, &BareCrowd::StepPart, &part);
            landing_ = true;
        }
    }
    /// What a game on the bare crowd does to show its walkers (after Settle): where each got to and the
    /// way it walks, read once a crowd step, and each frame a place between its last two positions.
    void Place() {
        if (landing_) {
            landing_ = false;
            for (Walker& w : walkers_) {
                const Landed& a = landed_[static_cast<size_t>(w.index)];
                w.from = w.to;
                w.to = a.position;
                w.velocity = a.velocity;
            }
        }
        const float along = clock_.along();
        for (Walker& w : walkers_) w.at = w.from + (w.to - w.from) * along;
    }
    /// Until the step running has finished, as NavCrowd::Settle.
    void Settle() {
        for (Part& part : parts_) part.worker.Wait();
    }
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
    struct Landed {
        glm::vec3 position{0.0f}, velocity{0.0f}, desired{0.0f};
    };
    struct Part {
        dtCrowd* crowd = dtAllocCrowd();
        engine::CrowdWorker worker;
        BareCrowd* whole = nullptr;
        int which = 0;
    };
    dtCrowd& Steering(int index) { return *parts_[static_cast<size_t>(index % 2)].crowd; }
    dtCrowd& Other(int index) { return *parts_[static_cast<size_t>(1 - index % 2)].crowd; }
    /// Where every walker stands, read from the part that steers it.
    void Land() {
        for (size_t i = 0; i < landed_.size(); ++i) {
            const int at = static_cast<int>(i);
            Copy(*Steering(at).getAgent(at), landed_[i]);
        }
    }
    static void Copy(const dtCrowdAgent& a, Landed& out) {
        out.position = {a.npos[0], a.npos[1], a.npos[2]};
        out.velocity = {a.vel[0], a.vel[1], a.vel[2]};
        out.desired = {a.dvel[0], a.dvel[1], a.dvel[2]};
    }
    /// On a part's thread: the other part's walkers placed where the step before left them, the update,
    /// and where its own got to.
    static void StepPart(void* context, dtCrowd& crowd, float dt) {
        const Part& part = *static_cast<const Part*>(context);
        BareCrowd& me = *part.whole;
        const int n = static_cast<int>(me.landed_.size());
        for (int i = 1 - part.which; i < n; i += 2) {
            dtCrowdAgent& other = *crowd.getEditableAgent(i);
            if (!other.active) continue;
            const Landed& was = me.before_[static_cast<size_t>(i)];
            for (int c = 0; c < 3; ++c) {
                other.npos[c] = was.position[c];
                other.vel[c] = was.velocity[c];
                other.dvel[c] = was.desired[c];
            }
        }
        crowd.update(dt, nullptr);
        for (int i = part.which; i < n; i += 2)
            if (crowd.getAgent(i)->active) Copy(*crowd.getAgent(i), me.landed_[static_cast<size_t>(i)]);
    }

    std::array<Part, 2> parts_;
    std::vector<Landed> landed_, before_;
    std::vector<Walker> walkers_;
    bool landing_ = false;   // a step has been started since the walkers were last read
    std::vector<int> twin_;  // the game's crowd index -> ours, -1 for none
    std::vector<Sent> sent_;
    int count_ = 0;
    engine::CrowdClock clock_;
};

}  // namespace bench
