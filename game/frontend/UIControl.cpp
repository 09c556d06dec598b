/*
 * Switches the menu scene between its main menu and the screens above it, moving the camera along
 * with each change. Button handlers start the move at once and leave the swap of screens to short
 * coroutines, while CloseToMainMenu swaps without delay. Other menu scripts reach the camera and
 * screens through the shared instence, which OnCreate sets.
 */
#include "game/frontend/UIControl.h"

#include <initializer_list>

#include "engine/core/Numeric.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/MainMenuCameraControl.h"
#include "game/frontend/MenuViews.h"

namespace game {
namespace {

constexpr float kBackDelay = 0.3f;
constexpr float kSettingDelay = 0.5f;
constexpr float kFirstTimeWait = 0.6f;
// Negative speed plays a clip in reverse, here at twice its normal pace.
constexpr float kBackwards = -2.0f;

}  // namespace

void UIControl::Click() {
    _SoundManagerScript->PlayAudioClip(cue::buttonClick);
}

void UIControl::OnCreate() {
    // The first root keeps the slot; a later one has its own object destroyed and never replaces
    // it.
    if (!instence) {
        instence = this;
    } else if (instence.get() != this) {
        world().Destroy(object());
    }
    // The defaults go in first, so a fresh profile shows its first-run cash and gold at once.
    engine::ProfileStore& store = Profile(world());
    ApplyFirstRunDefaults(store);
    cash_Text->text = engine::DecimalText(store.GetInt(key::cash));
    gold_Text->text = engine::DecimalText(store.GetInt(key::gold));
}

void UIControl::BackButton_OnClick() {
    Click();
    engine::AnimationState& appearance = levelSelection_Animation->State(kAppearanceClip);
    appearance.speed = kBackwards;
    // Reverse play has to begin at the clip's end, as from time 0 there would be nothing left to
    // play. At speed -2 the 0.3 second delay covers 0.6 seconds of clip.
    appearance.time = appearance.length;
    levelSelection_Animation->Play();
    StartSequence(BackDelay());
}

// The day selection stays active during the wait, so its reversed animation can be seen before the
// main menu takes over.
engine::Sequence UIControl::BackDelay() {
    _CameraControl->MoveToTarget(view::kMainMenu);
    co_await engine::Wait{kBackDelay};
    levelSelection_UI->SetActive(false);
    mainMenu_UI->SetActive(true);
}

void UIControl::SettingButton_OnClick(int targetNumber) {
    Click();
    _CameraControl->MoveToTarget(targetNumber);
    StartSequence(Setting_UI_Delay());
}

// The main menu stays up for the first half second of the camera's flight, then gives way to the
// settings.
engine::Sequence UIControl::Setting_UI_Delay() {
    co_await engine::Wait{kSettingDelay};
    mainMenu_UI->SetActive(false);
    settingDialog_UI->SetActive(true);
}

// Changes nothing on screen; it only holds whoever waits on it for 0.6 seconds.
engine::Sequence UIControl::ShowProfile_FirstTime() {
    co_await engine::Wait{kFirstTimeWait};
}

void UIControl::CloseToMainMenu(engine::SceneObject& screen) {
    Click();
    screen.SetActive(false);
    mainMenu_UI->SetActive(true);
    _CameraControl->MoveToTarget(view::kMainMenu);
}

// Closes one screen per call, the first open one in the order day selection, settings, garage,
// colours. The day selection takes its animated way out; the others close at once.
bool UIControl::BackFromScreen() {
    if (levelSelection_UI->activeSelf()) {
        BackButton_OnClick();
        return true;
    }
    if (settingDialog_UI->activeSelf()) {
        CloseToMainMenu(*settingDialog_UI);
        return true;
    }
    for (engine::ObjectRef* screen : {&garage_UI, &colours_UI}) {
        // The garage and colour references may be unset in a scene, so they are tested before use;
        // the two screens above must be set.
        if (*screen && (*screen)->activeSelf()) {
            CloseToMainMenu(**screen);
            return true;
        }
    }
    return false;
}

}  // namespace game
