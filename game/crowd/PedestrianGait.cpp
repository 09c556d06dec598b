#include "game/crowd/PedestrianGait.h"

#include <glm/glm.hpp>

#include "engine/core/ConfigFault.h"
#include "engine/core/SceneObject.h"

namespace game {

void PedestrianGait::OnStart() {
    animator_ = object().GetComponent<engine::Animator>();
    agent_ = object().GetComponent<engine::NavAgent>();
    // Without either there is nothing to play: one fault line, then out of the frame loop.
    if (!animator_ || !agent_) SetEnabled(false);
    if (!animator_) engine::ThrowMissingFault("animation controller");
    if (!agent_) engine::ThrowMissingFault("navigation agent");
    animator_->Play(idleState);
}

void PedestrianGait::OnFrame() {
    const glm::vec3 v = agent_->velocity();
    const bool walking = v.x * v.x + v.z * v.z > kStandingSpeed * kStandingSpeed;
    if (walking == walking_) return;
    walking_ = walking;
    animator_->Play(walking ? walkState : idleState);
}

}  // namespace game
