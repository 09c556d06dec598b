#include "game/crowd/Civilian.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

void Civilian::OnStart() {
    if (postions.Length() < kPoints) {
        // Drawing among four points needs four: say so once and stay out of the frame loop.
        SetEnabled(false);
        throw engine::ConfigFault("postions", "needs at least " + std::to_string(kPoints) +
                                                  " walking points, has " +
                                                  std::to_string(postions.Length()));
    }
    if (!navMeshAgent) {
        SetEnabled(false);
        engine::ThrowMissingFault(navMeshAgent.fieldName());
    }
    engine::Animator* animator = object().GetComponent<engine::Animator>();
    if (!animator) engine::ThrowMissingFault("animation controller");
    animator->speed = kAnimationSpeed;
}

void Civilian::OnFrame() {
    navMeshAgent->SetDestination(currentPostion);
    if (!newPathCheck) {
        StartSequence(DoSomething());
        engine::Log::Info("dosome");
    }
}

engine::Sequence Civilian::DoSomething() {
    newPathCheck = true;
    co_await engine::Wait{time};
    currentPostion = postions[engine::Random::Range(0, kPoints)]->transform().position();
    newPathCheck = false;
}

}  // namespace game
