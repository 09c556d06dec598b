/*
 * Runs the day selection from three pieces of state: the chosen day, the number of unlocked days
 * and the strip's page. OnStart fills the first two from GameConstants and the profile, presses
 * change the choice, and Start writes it back to GameConstants before loading the gameplay scene.
 * The arrows slide the strip and ignore further slides until the tween reports its end. Rewarded
 * video events show or hide the reward button, and a granted reward raises the unlocked count in
 * the profile and on screen together.
 */
#include "game/frontend/LevelSelectionScript.h"

#include <algorithm>

#include "engine/core/ConfigFault.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/World.h"
#include "engine/kit/tween/Tween.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/LevelConstants.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"

namespace game {
namespace {

constexpr int kLastDay = LevelConstants::kDays;

std::string DayLabel(int day) {
    return "Day# " + engine::DecimalText(day);
}

}  // namespace

void LevelSelectionScript::Click() {
    soundManager_Script->PlayAudioClip(cue::buttonClick);
}

void LevelSelectionScript::OnStart() {
    lockDialog->SetActive(false);
    // After the last day was completed the day number runs one past it: the last day is offered.
    currentLevelNumber = std::clamp(GameConstants::levelNo == 0 ? 1 : GameConstants::levelNo, 1, kLastDay);
    // Kept as a copy that the lock check in PressedLeveButton_OnClick compares against, so a
    // change to the stored value must update this field too, as rewardonvideocomplete does.
    UnLockedLevelNumber = Profile(world()).GetInt(key::unlocklevel);
    engine::Log::Info(engine::DecimalText(UnLockedLevelNumber));
    RemoveLockImages();
    levelNumber_Text->text = DayLabel(currentLevelNumber);
    // The strip starts on page 0, which has nothing before it.
    SetInteractable(prevLevel_Button, false);
    // Label, picture and marker agree on the preselected day from the start.
    if (currentLevelNumber <= static_cast<int>(level_Buttons.size())) {
        ShowDay(currentLevelNumber);
        PlaceMarker(*level_Buttons[currentLevelNumber - 1]);
    }
    // A video may have loaded while no day selection was there to hear of it.
    reward_btn->SetActive(AdManager::IsLoaded_RewardedVideo(world()));
}

void LevelSelectionScript::RemoveLockImages() {
    // "unlocklevel" may run past the days; there are only as many locks as days.
    const int unlocked = std::min(UnLockedLevelNumber, locked_Images.Length());
    // Locks are only ever hidden here, so calling this again after an unlock is harmless: with 4
    // unlocked, locked_Images[0] to [3] go.
    for (int d = 1; d <= unlocked; ++d) locked_Images[d - 1]->SetActive(false);
}

void LevelSelectionScript::ShowDay(int day) {
    engine::Image* picture = levelBig_Image->GetComponent<engine::Image>();
    if (!picture) engine::ThrowMissingFault("levelBig_Image/Image");
    picture->sprite = levelBig_Sprite[day - 1];
    levelNumber_Text->text = DayLabel(day);
}

void LevelSelectionScript::PlaceMarker(engine::SceneObject& button) {
    hover_Image->SetParent(&button, true);
    hover_Image->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void LevelSelectionScript::SetInteractable(engine::ObjectRef& button, bool interactable) {
    engine::Button* b = button->GetComponent<engine::Button>();
    // The fault carries the field's name, which tells which of the two arrows lacks its Button.
    if (!b) engine::ThrowMissingFault(button.fieldName());
    b->interactable = interactable;
}

// Decides for ChangeHove as well: needToChangeHover records whether this press was accepted, so
// this handler has to run before ChangeHove for the same press.
void LevelSelectionScript::PressedLeveButton_OnClick(int pressedLeveNumber) {
    Click();
    // With 3 days unlocked, day 3 passes and day 4 is refused; a refusal leaves the chosen day,
    // picture and label as they were.
    if (UnLockedLevelNumber < pressedLeveNumber) {
        needToChangeHover = false;
        lockDialog->SetActive(true);
        return;
    }
    needToChangeHover = true;
    currentLevelNumber = pressedLeveNumber;
    ShowDay(pressedLeveNumber);
}

void LevelSelectionScript::ChangeHove(engine::SceneObject* levelButtonObject) {
    // After a refused press the marker stays on the day that is still chosen.
    if (!needToChangeHover) return;
    if (!levelButtonObject) engine::ThrowMissingFault("levelButtonObject");
    PlaceMarker(*levelButtonObject);
}

void LevelSelectionScript::Locked_OKBUtton_OnClick() {
    Click();
    lockDialog->SetActive(false);
}

void LevelSelectionScript::StartButton_OnClick() {
    Click();
    // Never a day past the last one into the gameplay scene.
    GameConstants::levelNo = std::clamp(currentLevelNumber, 1, kLastDay);
    Profile(world()).Save();
    loadingScript->StartLoadingFor_GamePlay();
    AdManager::Show_Interstitial(world(), AdManager::interstitial_MM);
}

void LevelSelectionScript::Slide(float targetX) {
    engine::tween::TweenOptions options;
    options.ease = engine::tween::Ease::Linear;
    // The tween reports its end by handler name, so this string must match the one registered in
    // Describe. Without that call readyToClick stays false and neither arrow moves the strip
    // again.
    options.onComplete = "makeReadyToClick";
    options.onCompleteTarget = &object();
    engine::tween::MoveLocalX(*levelImage_Child, targetX, kSlideSeconds, options);
    readyToClick = false;
}

void LevelSelectionScript::NextButton_OnClick() {
    Click();
    SetInteractable(prevLevel_Button, true);
    // Slide targets are reckoned from the strip's current position, so a slide begun halfway
    // through another would stop between pages.
    if (ii > 0 || !readyToClick) return;
    // The test sees the page before the step: 0 matches and becomes 1. From x = 0 the strip then
    // slides to -950.
    if (ii++ == 0) SetInteractable(nextLevel_Button, false);
    Slide(levelImage_Child->transform().localPosition().x - kPageWidth);
}

void LevelSelectionScript::PreviousButton_OnClick() {
    Click();
    SetInteractable(nextLevel_Button, true);
    if (ii - 1 < 0 || !readyToClick) return;
    // Here the test sees the page after the step: 1 becomes 0 and matches, and the strip returns
    // from -950 to 0.
    if (--ii == 0) SetInteractable(prevLevel_Button, false);
    Slide(levelImage_Child->transform().localPosition().x + kPageWidth);
}

void LevelSelectionScript::makeReadyToClick() {
    engine::Log::Info("making it click");
    readyToClick = true;
}

void LevelSelectionScript::reward() {
    reward_btn->SetActive(false);
    AdManager::Show_RewardedVideo(world());
}

void LevelSelectionScript::rewardonvideocomplete() {
    engine::Log::Info("reward function");
    engine::ProfileStore& store = Profile(world());
    // The day after the last is as far as unlocking goes: every day is open by then.
    const int unlocked = std::min(store.GetInt(key::unlocklevel) + 1, kLastDay + 1);
    // Profile, field and lock images change together, so the new day can be pressed at once. A
    // stored 3 becomes 4 and clears locked_Images[3].
    store.SetInt(key::unlocklevel, unlocked);
    UnLockedLevelNumber = unlocked;
    RemoveLockImages();
}

void LevelSelectionScript::RewardedVideoLoaded() {
    reward_btn->SetActive(true);
}

void LevelSelectionScript::RewardedVideoShown() {
    // Arms exactly one grant; RewardGranted disarms it before crediting, so shown, granted,
    // granted adds one day.
    videoAwaitingReward_ = true;
    reward_btn->SetActive(false);
}

void LevelSelectionScript::RewardedVideoFailed() {
    reward_btn->SetActive(false);
}

void LevelSelectionScript::RewardGranted() {
    if (!videoAwaitingReward_) {
        engine::Log::Info("Reward already granted for this video; ignored");
    } else {
        videoAwaitingReward_ = false;
        rewardonvideocomplete();
    }
    reward_btn->SetActive(false);
}

}  // namespace game
