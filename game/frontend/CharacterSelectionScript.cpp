/*
 * Drives the colour preview from its buttons. A colour press reads ownership from the profile,
 * sets the equipped mark and the coming-soon button to opposite states, and changes the material's
 * texture.
 */
#include "game/frontend/CharacterSelectionScript.h"

#include "engine/core/ConfigFault.h"
#include "engine/store/ProfileStore.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"

namespace game {

void CharacterSelectionScript::Click() {
    _soundManagerScripts->PlayAudioClip(cue::buttonClick);
}

// Colours count from 1: colour 3 is looked up under its own key and shows charaterTextures[2]. A
// key that was never written reads as 0, so that colour counts as not owned.
void CharacterSelectionScript::PressedColorButton_OnClick(int colorIndex) {
    Click();
    const bool owned = Profile(world()).GetInt(key::color(colorIndex), 0) == 1;
    equipImage->SetActive(owned);
    comingSoon_Button->SetActive(!owned);
    if (!owned) comingSoon_Dailog->SetActive(true);
    // The preview shows the colour whether it is owned or not.
    characterMaterial->SetMainTexture(charaterTextures[colorIndex - 1]);
}

void CharacterSelectionScript::ChangeHove(engine::SceneObject* levelButtonObject) {
    if (!levelButtonObject) engine::ThrowMissingFault("levelButtonObject");
    // As a child of the button the marker needs only a zero local position to sit on the button's
    // origin.
    hoveImage->SetParent(levelButtonObject, true);
    hoveImage->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void CharacterSelectionScript::InitialValue() {
    characterMaterial->SetMainTexture(charaterTextures[0]);
    comingSoon_Button->SetActive(false);
}

void CharacterSelectionScript::ComingSoonButton_OnClick() {
    Click();
    comingSoon_Dailog->SetActive(true);
}

void CharacterSelectionScript::CancelComingSoon_Dialog() {
    Click();
    comingSoon_Dailog->SetActive(false);
}

void CharacterSelectionScript::FeedbackButton_OnClick() {
    Click();
}

}  // namespace game
