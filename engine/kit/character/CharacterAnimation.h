#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class WalkingCharacter;

/// Plays a walking character's figure: the walk state while the stick moves it, at a pace that follows
/// how far the stick is pushed, and the idle state while it stands. Sits beside the WalkingCharacter.
class CharacterAnimation : public Component {
    EC_COMPONENT(CharacterAnimation)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("animator", &CharacterAnimation::animator)
            .Field("walkState", &CharacterAnimation::walkState)
            .Field("idleState", &CharacterAnimation::idleState);
    }

    /// The figure's animation controller (a child holding the model).
    Ref<Animator> animator;
    std::string walkState = "walk";
    std::string idleState = "idle";

    void OnStart() override;
    void OnFrame() override;

private:
    WalkingCharacter* character_ = nullptr;
};

}  // namespace engine
