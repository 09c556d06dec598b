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
    Watch();
}

void PedestrianGait::OnEnable() {
    // The first enable comes before the start, which finds the figure and the agent.
    if (animator_ && agent_) Watch();
}

void PedestrianGait::OnDisable() {
    if (agent_) agent_->WatchMoving(kStandingSpeed, {});
}

void PedestrianGait::Watch() {
    agent_->WatchMoving(kStandingSpeed, [this](bool walking) { Walking(walking); });
}

void PedestrianGait::Walking(bool walking) {
    if (walking == walking_) return;
    walking_ = walking;
    animator_->Play(walking ? walkState : idleState);
}

}  // namespace game
