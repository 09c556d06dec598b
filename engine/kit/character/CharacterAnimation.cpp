#include "engine/kit/character/CharacterAnimation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/character/WalkingCharacter.h"

namespace engine {

namespace {
// Below this much stick the character barely creeps; it reads as standing.
constexpr float kWalking = 0.1f;
}  // namespace

void CharacterAnimation::OnStart() {
    character_ = object().GetComponent<WalkingCharacter>();
}

void CharacterAnimation::OnFrame() {
    if (!character_) return;
    Animator& a = *animator;
    const float push = std::min(glm::length(character_->lastMove()), 1.0f);
    const bool walking = character_->isActiveAndEnabled() && push > kWalking;
    const std::string& wanted = walking ? walkState : idleState;
    if (!a.IsInState(wanted)) a.Play(wanted);
    // A gentle push walks slowly; the legs slow down with it instead of skating.
    a.SetSpeed(walking ? 0.4f + 0.6f * push : 1.0f);
}

}  // namespace engine
