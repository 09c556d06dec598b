/*
 * Asks the engine's input about a lost focus each frame and, only while isGameStarted is set, goes
 * through the pause button's own handler before saving the profile.
 */
#include "game/gameplay/PauseOnFocusLoss.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/Profile.h"
#include "game/gameplay/GamePlayScript.h"

namespace game {

void PauseOnFocusLoss::OnFrame() {
    const engine::Input* input = world().Get<engine::Input>();
    if (!input || !input->FocusLost() || !GameConstants::isGameStarted) return;
    engine::Log::Info("The game lost the focus: pausing the day");
    gamePlayScript->PauseButton_OnClick();
    Profile(world()).Save();
}

}  // namespace game
