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
    animator->SetSpeed(kAnimationSpeed);
    ready_ = true;
    cycle_ = StartSequence(Cycle());
}

void Civilian::OnEnable() {
    // The first enable comes before the start, which begins the cycle; a later one picks it up again
    // (deactivating the object ended it).
    if (ready_ && cycle_ == 0) cycle_ = StartSequence(Cycle());
}

void Civilian::OnDisable() {
    StopSequence(cycle_);
    cycle_ = 0;
}

engine::Sequence Civilian::Cycle() {
    for (;;) {
        navMeshAgent->SetDestination(currentPostion);
        engine::Log::Info("dosome");
        co_await engine::Wait{time};
        currentPostion = postions[engine::Random::Range(0, kPoints)]->transform().position();
        // The next cycle sets out in the frame after the choice.
        co_await engine::NextFrame{};
    }
}

}  // namespace game
