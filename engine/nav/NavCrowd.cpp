#include "engine/nav/NavCrowd.h"

#include <DetourCrowd.h>

namespace engine {
namespace {

// Cheap avoidance sampling: a city of walkers needs to look plausible, not to dance around each other.
dtObstacleAvoidanceParams AvoidanceParams() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    return p;
}

dtCrowdAgentParams ToDetour(const NavAgentParams& a) {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.speed;
    p.collisionQueryRange = a.radius * 12.0f;
    p.pathOptimizationRange = a.radius * 30.0f;
    p.separationWeight = 2.0f;
    // No visibility shortcuts (a raycast per walker and step, a tenth of the crowd's work): the town's
    // walkable polygons are large, its paths a few polygons long, and the corners are pulled straight
    // along them anyway; the topology pass still tidies the path twice a second.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (a.avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

void NavCrowd::Deleter::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

std::unique_ptr<NavCrowd> NavCrowd::Create(NavMesh& mesh, int capacity, float maxAgentRadius) {
    std::unique_ptr<NavCrowd> crowd(new NavCrowd());
    const dtObstacleAvoidanceParams avoidance = AvoidanceParams();
    for (int k = 0; k < kParts; ++k) {
        Part& part = crowd->parts_[static_cast<size_t>(k)];
        part.crowd.reset(dtAllocCrowd());
        if (!part.crowd || !part.crowd->init(capacity, maxAgentRadius, &mesh.detour())) return nullptr;
        part.crowd->setObstacleAvoidanceParams(0, &avoidance);
        part.whole = crowd.get();
        part.which = k;
    }
    // Both the size they keep, so that copying one onto the other each step takes nothing from the heap.
    crowd->landed_.resize(static_cast<size_t>(capacity));
    crowd->before_.resize(static_cast<size_t>(capacity));
    crowd->capacity_ = capacity;
    crowd->maxRadius_ = maxAgentRadius;
    // Requests made while an update runs wait here; room for a few each, so that a crowd step in which
    // many walkers pick new goals takes nothing from the heap.
    crowd->waiting_.reserve(static_cast<size_t>(capacity) * 4);
    return crowd;
}

NavCrowd::~NavCrowd() {
    // A running update writes to what goes before the parts do.
    for (Part& part : parts_) part.worker.Wait();
}

int NavCrowd::Add(const glm::vec3& position, const NavAgentParams& params) {
    Settle();
    const dtCrowdAgentParams p = ToDetour(params);
    // Every part holds every walker, at the same index: the parts add and remove alike.
    const int index = parts_[0].crowd->addAgent(&position.x, &p);
    if (index < 0) return index;
    for (int k = 1; k < kParts; ++k) {
        const int same = parts_[static_cast<size_t>(k)].crowd->addAgent(&position.x, &p);
        if (same != index) {
            // Never so while the parts add and remove alike; rather no walker than one out of step.
            if (same >= 0) parts_[static_cast<size_t>(k)].crowd->removeAgent(same);
            for (int j = 0; j < k; ++j) parts_[static_cast<size_t>(j)].crowd->removeAgent(index);
            return -1;
        }
    }
    ++count_;
    const dtCrowdAgent& added = *Steering(index).getAgent(index);
    for (Part& part : parts_) {
        // Elsewhere it stands as an obstacle, placed where its own part moves it.
        if (part.crowd.get() != &Steering(index))
            part.crowd->getEditableAgent(index)->state = DT_CROWDAGENT_STATE_INVALID;
    }
    const float* at = added.npos;
    landed_[static_cast<size_t>(index)] = {{at[0], at[1], at[2]}, glm::vec3(0.0f), glm::vec3(0.0f), -1.0f, 0};
    return index;
}

void NavCrowd::Remove(int index) {
    Settle();
    if (index < 0 || !Steering(index).getAgent(index)->active) return;
    for (Part& part : parts_) part.crowd->removeAgent(index);
    --count_;
}

void NavCrowd::SetParams(int index, const NavAgentParams& params) {
    Settle();
    const dtCrowdAgentParams p = ToDetour(params);
    for (Part& part : parts_) part.crowd->updateAgentParameters(index, &p);
}

bool NavCrowd::RequestTarget(int index, const NavPoint& target) {
    if (index < 0 || index >= capacity_ || target.polygon == 0) return false;
    const Request request{index, false, target};
    if (parts_[0].worker.busy()) {
        waiting_.push_back(request);
    } else {
        Send(request);
    }
    return true;
}

void NavCrowd::RequestVelocity(int index, const glm::vec3& velocity) {
    if (index < 0 || index >= capacity_) return;
    const Request request{index, true, {velocity, 0}};
    if (parts_[0].worker.busy()) {
        waiting_.push_back(request);
    } else {
        Send(request);
    }
}

void NavCrowd::Send(const Request& r) const {
    const glm::vec3& v = r.target.position;
    dtCrowd& crowd = Steering(r.index);
    dtCrowdAgent& a = *crowd.getEditableAgent(r.index);
    if (!a.active) return;
    // The path it had is no longer the one it walks.
    landed_[static_cast<size_t>(r.index)].left = -1.0f;
    if (r.velocity) {
        if (v != glm::vec3(0.0f) && a.state == DT_CROWDAGENT_STATE_INVALID)
            a.state = DT_CROWDAGENT_STATE_WALKING;
        crowd.requestMoveVelocity(r.index, &v.x);
    } else {
        if (a.state == DT_CROWDAGENT_STATE_INVALID) a.state = DT_CROWDAGENT_STATE_WALKING;
        crowd.requestMoveTarget(r.index, static_cast<dtPolyRef>(r.target.polygon), &v.x);
    }
}

void NavCrowd::SettleNow() const {
    for (Part& part : parts_) part.worker.Wait();
    for (const Request& r : waiting_) Send(r);
    waiting_.clear();
}

bool NavCrowd::TakeUpdated() {
    Settle();
    const bool was = updated_;
    updated_ = false;
    return was;
}

// DetourCrowd steers, pushes and moves only walking agents, but puts every active one in its proximity
// grid: an agent in another state stands where it is as an obstacle to the rest.
bool NavCrowd::Park(int index) {
    Settle();
    dtCrowdAgent& a = *Steering(index).getEditableAgent(index);
    if (!a.active || a.state != DT_CROWDAGENT_STATE_WALKING)
        return a.active && a.state == DT_CROWDAGENT_STATE_INVALID;
    a.state = DT_CROWDAGENT_STATE_INVALID;
    for (float* v : {a.vel, a.dvel, a.nvel}) v[0] = v[1] = v[2] = 0.0f;
    a.desiredSpeed = 0.0f;
    a.nneis = 0;
    NavLanded& landed = landed_[static_cast<size_t>(index)];
    landed.velocity = landed.desired = glm::vec3(0.0f);
    landed.neighbours = 0;
    return true;
}

void NavCrowd::Update(float dt) {
    Settle();
    updated_ = true;
    before_ = landed_;
    for (Part& part : parts_) part.worker.Start(*part.crowd, dt, &NavCrowd::StepPart, &part);
}

void NavCrowd::StepPart(void* context, dtCrowd& crowd, float dt) {
    const Part& part = *static_cast<const Part*>(context);
    const NavCrowd& me = *part.whole;
    for (int i = 0; i < me.capacity_; ++i) {
        if (PartOf(i) == part.which) continue;
        dtCrowdAgent& other = *crowd.getEditableAgent(i);
        if (!other.active) continue;
        const NavLanded& was = me.before_[static_cast<size_t>(i)];
        for (int c = 0; c < 3; ++c) {
            other.npos[c] = was.position[c];
            other.vel[c] = was.velocity[c];
            other.dvel[c] = was.desired[c];
        }
    }
    crowd.update(dt, nullptr);
    for (int i = part.which; i < me.capacity_; i += kParts) {
        const dtCrowdAgent& a = *crowd.getAgent(i);
        if (!a.active) continue;
        NavLanded& out = me.landed_[static_cast<size_t>(i)];
        out.position = {a.npos[0], a.npos[1], a.npos[2]};
        out.velocity = {a.vel[0], a.vel[1], a.vel[2]};
        out.desired = {a.dvel[0], a.dvel[1], a.dvel[2]};
        out.neighbours = a.nneis;
        out.left = -1.0f;
        // No corner left but the end: the crowd drops corners within a centimetre, so it stands there.
        if (a.targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        if (a.ncorners > 0 && !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) continue;
        float left = 0.0f;
        glm::vec3 prev = out.position;
        for (int c = 0; c < a.ncorners; ++c) {
            const glm::vec3 corner(a.cornerVerts[c * 3], a.cornerVerts[c * 3 + 1], a.cornerVerts[c * 3 + 2]);
            left += glm::distance(prev, corner);
            prev = corner;
        }
        out.left = left;
    }
}

const dtCrowdAgent& NavCrowd::agent(int index) const {
    Settle();
    return *Steering(index).getAgent(index);
}

glm::vec3 NavCrowd::position(int index) const {
    const float* p = agent(index).npos;
    return {p[0], p[1], p[2]};
}

glm::vec3 NavCrowd::velocity(int index) const {
    const float* v = agent(index).vel;
    return {v[0], v[1], v[2]};
}

}  // namespace engine
