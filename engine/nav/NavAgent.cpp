/*
 * Passes an agent's calls on to the Navigation it is registered with. Enabling only asks for
 * registration; nav_ is tested at each call, and while it is null the agent answers as one
 * standing still without a path.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"

namespace engine {

void NavAgent::OnEnable() {
    if (Navigation* nav = world().Get<Navigation>()) nav->Register(*this);
}

void NavAgent::OnDisable() {
    if (nav_) nav_->Unregister(*this);
    nav_ = nullptr;
    // The watcher is told only if it last heard true. By now nav_ is null and movingTold_ is
    // updated first, so a watcher that calls back sees a standing agent.
    if (movingChanged_ && movingTold_) {
        movingTold_ = false;  // off the crowd it stands
        movingChanged_(false);
    }
}

bool NavAgent::SetDestination(const glm::vec3& target) {
    if (nav_) return nav_->SetDestination(*this, target);
    // Repeating a failed target stays silent, while a different one is logged again.
    if (!warned_ || target != destination_) {
        Log::Warning("NavAgent on " + object().Path() + " cannot walk: no navigation is running");
        warned_ = true;
    }
    destination_ = target;
    return false;
}

bool NavAgent::hasPath() const {
    return nav_ && nav_->HasPath(*this);
}
bool NavAgent::pathPending() const {
    return nav_ && nav_->PathPending(*this);
}
float NavAgent::remainingDistance() const {
    return nav_ ? nav_->RemainingDistance(*this) : 0.0f;
}
glm::vec3 NavAgent::velocity() const {
    return nav_ ? nav_->Velocity(*this) : glm::vec3(0.0f);
}

void NavAgent::WatchMoving(float speed, std::function<void(bool)> changed) {
    movingSpeed_ = speed;
    movingChanged_ = std::move(changed);
    if (!movingChanged_) return;  // a queued tell finds no watcher and is dropped
    // Recorded before the call, as the baseline for later changes.
    movingTold_ = Navigation::MovingFaster(velocity(), movingSpeed_);
    movingChanged_(movingTold_);
}

void NavAgent::Stop() {
    stopped_ = true;
    if (nav_) nav_->ApplyMotionState(*this);
}

void NavAgent::Resume() {
    stopped_ = false;
    if (nav_) nav_->ApplyMotionState(*this);
}

void NavAgent::ResetPath() {
    // destination_ is left alone, so destination() still returns the old target.
    hasDestination_ = false;
    targetOnMesh_ = false;
    arrived_ = false;
    if (nav_) nav_->ApplyMotionState(*this);
}

bool NavAgent::Warp(const glm::vec3& position) {
    if (nav_) return nav_->Warp(*this, position);
    // Without navigation the object goes to the exact position, unsnapped, and the result is still
    // false.
    transform().SetPosition(position);
    return false;
}

}  // namespace engine
