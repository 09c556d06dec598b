// The navigation's frame: the crowd steps and the placing of the walkers between them.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"

namespace engine {
namespace {

// Closer than this to the end of the path counts as arrived even with no stopping distance.
constexpr float kArriveDistance = 0.05f;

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
        if (a->crowdIndex_ >= 0) StepAgent(*a, landing, frame);
    }
    if (landing) placingStale_ = false;
    crowd_->Update(dt);
}

void Navigation::StepAgent(NavAgent& a, bool landing, float frame) {
    bool changed = false;
    const NavAgentParams& params = ParamsNow(a, changed);
    NavAgentParams& sent = params_[static_cast<size_t>(a.crowdIndex_)];
    // Parked where it was last put, it stays there until it is sent on: nothing to land, and its
    // avoidance stays off (it does not walk), so only a change of its fields is sent.
    if (a.parked_ && a.placed_ && !changed && !sent.avoidance) return;
    const NavLanded& landed = crowd_->landed(a.crowdIndex_);
    if (landing) Land(a, landed, params.radius, frame);
    // Wall avoidance would hold an agent half a radius short of a goal next to a wall. One standing has
    // nowhere to steer: it stays an obstacle to the others, and its own sampling is saved. So is that of
    // one with nobody near (the mesh already keeps it a radius off the walls) until someone comes within
    // its query range.
    const bool walking = a.hasDestination_ && a.targetOnMesh_ && !a.stopped_ && !a.arrived_;
    const bool avoidance = walking && !a.nearGoal_ && landed.neighbours > 0;
    // Unchanged fields made what was sent last.
    if (!changed && avoidance == sent.avoidance) return;
    NavAgentParams p = params;
    p.avoidance = avoidance;
    if (p == sent) return;
    crowd_->SetParams(a.crowdIndex_, p);
    sent = p;
}

void Navigation::Land(NavAgent& a, const NavLanded& landed, float radius, float frame) {
    a.nearGoal_ = false;
    const int index = a.crowdIndex_;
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
