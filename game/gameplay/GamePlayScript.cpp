/*
 * Runs a day from its objective dialog to payment or exit. InitialValues switches on the day's
 * level object and shows the objective; OK starts play and, on timed days, the countdown. Entering
 * and leaving the car swap controls and cameras between player and vehicle and retarget the HUD's
 * guidance: first the vehicle, then the driving goal, then the cart. Paying waits briefly and
 * hands the day to GameOverScript. The code relies on the GameManager registry being set before
 * OnStart.
 */
#include "game/gameplay/GamePlayScript.h"

#include "engine/core/ConfigFault.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/store/ProfileStore.h"
#include "game/ads/AdManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/LevelConstants.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/Scenes.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/foundation/Tags.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/DayRoute.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"
#include "game/navigation/IntelligentDistanceCalculator.h"
#include "game/shopping/CartController.h"

namespace game {
namespace {

constexpr int kChecklistSize = 5;

}  // namespace

void GamePlayScript::Click() {
    soundManager_Script->PlayAudioClip(cue::buttonClick);
}

void GamePlayScript::OnCreate() {
    AdManager::HideBanner(world());
    AdManager::Load_Interstitial(world(), AdManager::interstitial_GO);
    AdManager::Load_RewardedVideo(world());
}

void GamePlayScript::OnStart() {
    // Puts the clock back to normal speed in case it was stopped when the scene loaded.
    world().time().timeScale = 1.0f;
    InitialValues();
}

void GamePlayScript::InitialValues() {
    // Days count from 1 and the lists from 0: day 3 uses LevelsObject[2] and itemForDay[2], so
    // levelNo has to be at least 1 and within both lists.
    const int day = GameConstants::levelNo;
    LevelsObject[day - 1]->SetActive(true);
    GameManager& registry = *GameManager::_instence;
    registry.Player_UI(true);
    registry.Player_Camera(true);
    registry.Player(true);
    objectiveTitle_Text->text = "Day#" + engine::DecimalText(day);
    TotalMissionReward_Text->text = engine::DecimalText(Profile(world()).GetInt(key::cash));
    Items& list = registry._CartController->itemForDay[day - 1];
    // Copies five names whatever the day, so its item list and the labels each need at least five
    // entries.
    for (int i = 0; i < kChecklistSize; ++i) checkListLable[i]->text = list.itemName[i];
    gamePlay_UI->SetActive(false);
    objective_Dialog_UI->SetActive(true);

    IntelligentDistanceCalculator& guidance = *registry.intelligentDistanceCalculator;
    // The first target is the vehicle, seen through the walking camera; entering and leaving the
    // car change target and camera together.
    guidance.targetDestination = registry.GetCurrentVehicle();
    guidance.playerCamera = registry.player_Camers.get();
}

void GamePlayScript::OkButton_OnClick() {
    Click();
    objective_Dialog_UI->SetActive(false);
    GameConstants::isGameStarted = true;
    gamePlay_UI->SetActive(true);
    StartDayTimer();
}

// A day is timed only if its level object holds a Countdown with stratCountDown set; otherwise the
// timer display is not switched on and no countdown starts here. Day 2 reads levelTime at index 1.
void GamePlayScript::StartDayTimer() {
    const int day = GameConstants::levelNo;
    Countdown* timer = LevelsObject[day - 1]->GetComponentInChildren<Countdown>();
    if (!timer || !timer->stratCountDown) return;
    timer_UI->SetActive(true);
    timer->startTimer(static_cast<float>(
        engine::CheckedAt(LevelConstants::levelTime, day - 1, "LevelConstants.levelTime")));
}

void GamePlayScript::CheeckListButton_OnClick() {
    Click();
    checkList_Dialog_UI->SetActive(true);
}

void GamePlayScript::OkButtonCheeckList_OnClick() {
    Click();
    checkList_Dialog_UI->SetActive(false);
}

// Null when the level object has no route; callers then fall back to the mall or skip the arrow.
DayRoute* GamePlayScript::DayRouteOfTheDay() const {
    return LevelsObject[GameConstants::levelNo - 1]->GetComponentInChildren<DayRoute>();
}

void GamePlayScript::CarEnterButton_OnClick() {
    // Remembered for later: resuming from pause and reviving both read it to decide whether the
    // vehicle's controls come back.
    carenter = true;
    Click();
    GameManager& registry = *GameManager::_instence;
    registry.Vehicle_UI(true);
    registry.Vehicle_Camera(true);
    registry.Player_UI(false);
    registry.Player(false);
    registry.Player_Camera(false);
    carEnterButton->SetActive(false);

    IntelligentDistanceCalculator& guidance = *registry.intelligentDistanceCalculator;
    // The mall's parking point, or where the day delivers to.
    DayRoute* route = DayRouteOfTheDay();
    // A route without a destination answers with mallParking too, so both fallbacks lead to the
    // same place.
    guidance.targetDestination = route ? &route->DrivingGoal() : registry.mallParking.get();
    if (route) route->ShowGuideArrow(true);
    engine::Camera* driving = registry.vehicles_Camers->GetComponentInChildren<engine::Camera>();
    if (!driving) engine::ThrowMissingFault("vehicles_Camers camera");
    guidance.playerCamera = &driving->object();
}

void GamePlayScript::CarExitButton_OnClick() {
    carenter = false;
    Click();
    GameManager& registry = *GameManager::_instence;
    registry.Vehicle_UI(false);
    registry.Vehicle_Camera(false);
    registry.Player_UI(true);
    registry.Player(true);
    registry.Player_Camera(true);
    engine::SceneObject* getOut = registry.GetCurrentVehicle()->FindChild("GetOutPoint");
    if (!getOut) engine::ThrowMissingFault("currentVehicle/GetOutPoint");
    // The walking player was switched off where the car was entered, so he is moved to the car's
    // present get-out point.
    registry.GetCurrentPlayer()->transform().SetPosition(getOut->transform().position());
    parkingPoint->SetActive(false);
    carExitButton->SetActive(false);
    // With the parking point gone there would be no way out of the car again: it has done its part
    // of the day, and its entry zones, which travel with it, go too.
    engine::SceneObject& vehicle = *registry.GetCurrentVehicle();
    // Only direct children are looked at, so an entry zone nested deeper would stay on.
    for (size_t i = 0; i < vehicle.childCount(); ++i) {
        if (vehicle.child(i)->CompareTag(tag::getIn)) vehicle.child(i)->SetActive(false);
    }

    if (DayRoute* route = DayRouteOfTheDay()) route->ShowGuideArrow(false);

    IntelligentDistanceCalculator& guidance = *registry.intelligentDistanceCalculator;
    guidance.targetDestination = registry.cart.get();
    guidance.playerCamera = registry.player_Camers.get();
}

void GamePlayScript::PauseButton_OnClick() {
    Click();
    gamePlay_UI->SetActive(false);
    pause_Dialog_UI->SetActive(true);
    GameManager::_instence->Vehicle_UI(false);
    // Shown before time stops, over the pause dialog already up behind it.
    AdManager::Show_Interstitial(world(), AdManager::interstitial_GO);
    world().time().timeScale = 0.0f;
    GameConstants::isGameStarted = false;
}

void GamePlayScript::ResumeButton_OnClick() {
    world().time().timeScale = 1.0f;
    Click();
    AdManager::Load_Interstitial(world(), AdManager::interstitial_GO);
    gamePlay_UI->SetActive(true);
    pause_Dialog_UI->SetActive(false);
    GameManager& registry = *GameManager::_instence;
    registry.Vehicle_UI(false);
    // Turns true even while an outcome is waiting; that wait is protected by the count in
    // GameOverScript, not by this flag.
    GameConstants::isGameStarted = true;
    // Only a driver gets the vehicle's controls back; on foot they stay off.
    if (carenter) registry.Vehicle_UI(true);
}

void GamePlayScript::RestartButton_OnClick() {
    Click();
    GameManager::_instence->_GameOverScript->LeaveDay();
    GameConstants::ResetAllStatic2();
    world().time().timeScale = 1.0f;
    _LoadingScript->SimpleLoading(scene::kGamePlayIndex);
}

void GamePlayScript::MainMenuButton_OnClick() {
    world().time().timeScale = 1.0f;
    Click();
    GameManager::_instence->_GameOverScript->LeaveDay();
    GameConstants::ResetAllStatic();
    AdManager::ShowBanner(world());
    AdManager::Load_Interstitial(world(), AdManager::interstitial_MM);
    _LoadingScript->SimpleLoading(scene::kMainMenuIndex);
}

void GamePlayScript::BuyItemButton_OnClick() {
    Click();
    engine::ProfileStore& store = Profile(world());
    // No second affordability test: the price list only shows when the cash exceeds the total.
    AddToProfileInt(store, key::cash, -int64_t{GameManager::_instence->_CartController->totalItemPrice});
    TotalMissionReward_Text->text = engine::DecimalText(store.GetInt(key::cash));
    checkListCounter_Dialog_UI->SetActive(false);
    StartSequence(CallLevelComplate());
}

engine::Sequence GamePlayScript::CallLevelComplate() {
    // Paid: the day is as good as complete, so the timer and the zones leave it alone from here.
    const OutcomeUnderway underway = GameManager::_instence->_GameOverScript->MarkOutcomeUnderway();
    engine::Log::Info("Calling Level Complete");
    co_await engine::Wait{kCompleteDelay};
    // The guard is still held here, but LevelComplete looks only at whether the day was already
    // decided. If it was left during the wait, no reward is added.
    GameManager::_instence->_GameOverScript->LevelComplete();
}

void GamePlayScript::CashWarningDailog_OkButton() {
    Click();
    cashWarningDailog_UI->SetActive(false);
}

void GamePlayScript::CashATMButton_OnClick(int cash) {
    Click();
    engine::ProfileStore& store = Profile(world());
    AddToProfileInt(store, key::cash, cash);
    // Read back from the profile, so the label shows the stored balance rather than a sum kept
    // here.
    TotalMissionReward_Text->text = engine::DecimalText(store.GetInt(key::cash));
    atmDialog_UI->SetActive(false);
    joystick->Reset();
    GameManager::_instence->Player_UI(true);
}

}  // namespace game
