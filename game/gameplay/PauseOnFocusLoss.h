#pragma once

#include "engine/core/Component.h"

namespace game {

class GamePlayScript;

/// A day in play pauses when the game loses the player's attention (the window's focus, the app sent to
/// the background): the pause menu opens as its button would, and the profile is written out. Nothing
/// resumes by itself.
class PauseOnFocusLoss : public engine::Component {
    EC_COMPONENT(PauseOnFocusLoss)
public:
    engine::Ref<GamePlayScript> gamePlayScript;

    void OnFrame() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("gamePlayScript", &PauseOnFocusLoss::gamePlayScript);
    }
};

}  // namespace game
