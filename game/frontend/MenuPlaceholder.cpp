/*
 * Puts the first-run values into the profile and shows the stored cash; the day button then sets
 * the level number to 1, saves the profile and only after that starts loading gameplay.
 */
#include "game/frontend/MenuPlaceholder.h"

#include "engine/core/Numeric.h"
#include "engine/store/ProfileStore.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"

namespace game {

void MenuPlaceholder::OnCreate() {
    engine::ProfileStore& store = Profile(world());
    ApplyFirstRunDefaults(store);
    // Read after the defaults are applied, so a fresh profile shows its starting cash.
    if (cash_Text) cash_Text->text = engine::DecimalText(store.GetInt(key::cash));
}

void MenuPlaceholder::StartDay1_OnClick() {
    soundManager_Script->PlayAudioClip(cue::buttonClick);
    GameConstants::levelNo = 1;
    Profile(world()).Save();
    loadingScript->StartLoadingFor_GamePlay();
}

}  // namespace game
