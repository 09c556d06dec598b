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
    crowd->crowd_.reset(dtAllocCrowd());
    if (!crowd->crowd_ || !crowd->crowd_->init(capacity, maxAgentRadius, &mesh.detour())) return nullptr;
    const dtObstacleAvoidanceParams avoidance = AvoidanceParams();
    crowd->crowd_->setObstacleAvoidanceParams(0, &avoidance);
    crowd->capacity_ = capacity;
    crowd->maxRadius_ = maxAgentRadius;
    // Requests made while an update runs wait here; room for a few each, so that a crowd step in which
    // many walkers pick new goals takes nothing from the heap.
    crowd->waiting_.reserve(static_cast<size_t>(capacity) * 4);
    return crowd;
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::Add(const glm::vec3& position, const NavAgentParams& params) {
    Settle();
    const dtCrowdAgentParams p = ToDetour(params);
    const int index = crowd_->addAgent(&position.x, &p);
    if (index >= 0) ++count_;
    return index;
}

void NavCrowd::Remove(int index) {
    Settle();
    if (index < 0 || !crowd_->getAgent(index)->active) return;
    crowd_->removeAgent(index);
    --count_;
}

void NavCrowd::SetParams(int index, const NavAgentParams& params) {
    Settle();
    const dtCrowdAgentParams p = ToDetour(params);
    crowd_->updateAgentParameters(index, &p);
}

bool NavCrowd::RequestTarget(int index, const NavPoint& target) {
    if (index < 0 || index >= capacity_ || target.polygon == 0) return false;
    const Request request{index, false, target};
    if (worker_.busy()) {
        waiting_.push_back(request);
    } else {
        Send(request);
    }
    return true;
}

void NavCrowd::RequestVelocity(int index, const glm::vec3& velocity) {
    if (index < 0 || index >= capacity_) return;
    const Request request{index, true, {velocity, 0}};
    if (worker_.busy()) {
        waiting_.push_back(request);
    } else {
        Send(request);
    }
}

void NavCrowd::Send(const Request& r) const {
    const glm::vec3& v = r.target.position;
    dtCrowd& crowd = *crowd_;
    dtCrowdAgent& a = *crowd.getEditableAgent(r.index);
    if (!a.active) return;
    if (r.velocity) {
        if (v != glm::vec3(0.0f) && a.state == DT_CROWDAGENT_STATE_INVALID)
            a.state = DT_CROWDAGENT_STATE_WALKING;
        crowd.requestMoveVelocity(r.index, &v.x);
    } else {
        if (a.state == DT_CROWDAGENT_STATE_INVALID) a.state = DT_CROWDAGENT_STATE_WALKING;
        crowd.requestMoveTarget(r.index, static_cast<dtPolyRef>(r.target.polygon), &v.x);
    }
}

void NavCrowd::Settle() const {
    worker_.Wait();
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
void NavCrowd::Park(int index) {
    Settle();
    dtCrowdAgent& a = *crowd_->getEditableAgent(index);
    if (!a.active || a.state != DT_CROWDAGENT_STATE_WALKING) return;
    a.state = DT_CROWDAGENT_STATE_INVALID;
    for (float* v : {a.vel, a.dvel, a.nvel}) v[0] = v[1] = v[2] = 0.0f;
    a.desiredSpeed = 0.0f;
    a.nneis = 0;
}

void NavCrowd::Update(float dt) {
    Settle();
    updated_ = true;
    worker_.Start(*crowd_, dt);
}

const dtCrowdAgent& NavCrowd::agent(int index) const {
    Settle();
    return *crowd_->getAgent(index);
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
