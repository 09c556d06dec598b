/*
 * Ends the day once and runs the dialogs around that. A completion or failure, direct or after a
 * wait, must pass Decide; the first one stops play, updates the stored cash, opens the result
 * dialog and takes its text from the GameConstants flags. When time runs out, the revive dialog
 * stops the clock, then either puts the day back in play or fails it as late. The exit buttons
 * reset shared state and load a scene.
 */
#include "game/gameplay/GameOverScript.h"

#include "engine/core/ConfigFault.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"
#include "engine/store/ProfileStore.h"
#include "game/ads/AdManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameUtilities.h"
#include "game/foundation/LevelConstants.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/Scenes.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GamePlayScript.h"

namespace game {
namespace {

constexpr int kLastDayWithNext = 5;  // the Next button goes after day 5
constexpr int kRateUsShowAt = 2;
constexpr int kRateUsAfterYes = 4;
constexpr int kRateUsAfterNo = 1;
constexpr float kInterstitialDelay = 1.5f;

}  // namespace

OutcomeUnderway::OutcomeUnderway(GameOverScript& result) : result_(&result) {
    // A count rather than a flag, because waits can overlap: with two outcomes waiting it is 2,
    // and when one ends the remaining 1 still keeps dayDecided() true.
    ++result.underway_;
}

OutcomeUnderway::~OutcomeUnderway() {
    if (GameOverScript* result = result_.get()) --result->underway_;
}

void GameOverScript::Click() {
    soundManager_Script->PlayAudioClip(cue::buttonClick);
}

bool GameOverScript::Decide(std::string_view outcome) {
    // Tests decided_ alone, not dayDecided(): a delayed outcome still holds its own guard when it
    // arrives here and would otherwise refuse itself.
    if (decided_) {
        engine::Log::Info(std::string(outcome) + " ignored: the day is already decided");
        return false;
    }
    decided_ = true;
    return true;
}

void GameOverScript::LeaveDay() {
    // The same flag Decide tests, so a sequence already waiting still runs to its end but finds
    // its outcome refused.
    decided_ = true;
}

void GameOverScript::LevelComplete() {
    if (!Decide("Level complete")) return;
    soundManager_Script->PlayAudioClip(cue::levelComplete);
    GameConstants::levelComplete = true;
    GameConstants::isGameOver = true;
    GameConstants::isGameStarted = false;
    GameManager::_instence->vehicles_UI->SetActive(false);
    gamePlay_UI->SetActive(false);
    gameOver_Dialog->SetActive(true);
    engine::Log::Info("On Level Complete: " + engine::DecimalText(GameConstants::levelNo));

    // Has to come before levelNo moves on below: day 3 reads the reward at index 2, while a
    // levelNo of 4 would read the next day's.
    currentCash = engine::CheckedAt(LevelConstants::levelReward, GameConstants::levelNo - 1,
                                    "LevelConstants.levelReward");
    missionReward_Text->text = engine::DecimalText(currentCash);
    engine::ProfileStore& store = Profile(world());
    AddToProfileInt(store, key::cash, currentCash);
    TotalMissionReward_Text->text = engine::DecimalText(store.GetInt(key::cash));

    // Completions add one to the stored count until it reads 2; that completion shows the dialog
    // and leaves the count alone, so the player's answer sets what comes next.
    if (store.GetInt(key::rateus, 1) == kRateUsShowAt) {
        engine::Log::Info("Rate us Dailog Show");
        rateUs_Dialog->SetActive(true);
    } else {
        const int counter = store.GetInt(key::rateus, 0);
        engine::Log::Info("rate: " + engine::DecimalText(counter));
        AddToProfileInt(store, key::rateus, 1);
    }

    GameConstants::levelNo += 1;
    // Only ever raises the stored value: finishing day 1 makes levelNo 2, which turns a stored 1
    // into 2 but leaves a stored 4 as it is.
    if (store.GetInt(key::unlocklevel) < GameConstants::levelNo)
        store.SetInt(key::unlocklevel, GameConstants::levelNo);
    if (GameConstants::levelNo > kLastDayWithNext) next_Button->SetActive(false);
    ChangeTitle();
    StartSequence(ShowInterstitial());
}

// Sets neither timeup nor levelFailed, so the caller has to set the fitting one beforehand, or
// ChangeTitle leaves the texts as they were. levelNo stays put, which lets a restart replay the
// same day.
void GameOverScript::LevelFailed() {
    if (!Decide("Level failed")) return;
    engine::Log::Info("levelFail");
    soundManager_Script->PlayAudioClip(cue::levelFailed);
    GameConstants::isGameOver = true;
    GameConstants::isGameStarted = false;
    next_Button->SetActive(false);
    gamePlay_UI->SetActive(false);
    gameOver_Dialog->SetActive(true);
    GameManager::_instence->vehicles_UI->SetActive(false);
    currentCash = 0;
    missionReward_Text->text = "0";
    engine::ProfileStore& store = Profile(world());
    AddToProfileInt(store, key::cash, 0);
    TotalMissionReward_Text->text = engine::DecimalText(store.GetInt(key::cash));
    ChangeTitle();
    StartSequence(ShowInterstitial());
}

engine::Sequence GameOverScript::ShowInterstitial() {
    co_await engine::Wait{kInterstitialDelay};
    AdManager::Show_Interstitial(world(), AdManager::interstitial_GO);
}

// The tests run in order and a later match overwrites an earlier one: with both timeup and
// levelFailed set, the failure text wins.
void GameOverScript::ChangeTitle() {
    if (GameConstants::levelComplete) {
        gameOverTitle_Text->text = "Level Complate";
        bottom_Text->text =
            "[Well Done! Delivered pizzas as many as possible to Improve your ranking in Game.]";
    }
    if (GameConstants::timeup) {
        gameOverTitle_Text->text = "YOU ARE LATE!";
        manager_Image->sprite = sadManager_Sprite;
        bottom_Text->text =
            "[ Alas! You're Late to get Customer Satisfaction by Delivering there order in time.]";
    }
    if (GameConstants::levelFailed) {
        gameOverTitle_Text->text = "LEVEL FAILED!";
        manager_Image->sprite = sadManager_Sprite;
        bottom_Text->text = "[ Alas! You destroy pizzas into water.]";
    }
}

engine::Sequence GameOverScript::CallLevelComplete(int delay) {
    const OutcomeUnderway underway = MarkOutcomeUnderway();
    co_await engine::Wait{static_cast<float>(delay)};
    LevelComplete();
}

engine::Sequence GameOverScript::CallLevelFail(int delay) {
    const OutcomeUnderway underway = MarkOutcomeUnderway();
    co_await engine::Wait{static_cast<float>(delay)};
    LevelFailed();
}

bool GameOverScript::OfferRevive(Countdown& timer) {
    if (dayDecided()) return false;
    reviveTimer_ = &timer;
    // Out of play while the dialog asks, as in the pause menu: nothing on the HUD reaches the stopped game.
    GameConstants::isGameStarted = false;
    gamePlay_UI->SetActive(false);
    GameManager::_instence->Vehicle_UI(false);
    revive_Dialog->SetActive(true);
    world().time().timeScale = 0.0f;
    return true;
}

void GameOverScript::NextButton_OnClick() {
    world().time().timeScale = 1.0f;
    Click();
    GameConstants::ResetAllStatic2();
    _LoadingScript->SimpleLoading(scene::kGamePlayIndex);
}

void GameOverScript::RestartButton_OnClick() {
    Click();
    // Completion has already moved levelNo on, so after finishing day 3 it is 4 and steps back to
    // 3. After a failure it has not moved.
    if (GameConstants::levelComplete) GameConstants::levelNo -= 1;
    GameConstants::ResetAllStatic2();
    _LoadingScript->SimpleLoading(scene::kGamePlayIndex);
}

void GameOverScript::MainMenuButton_OnClick() {
    world().time().timeScale = 1.0f;
    Click();
    GameConstants::ResetAllStatic();
    AdManager::Load_Interstitial(world(), AdManager::interstitial_MM);
    // The button has to bring the player back to the menu; it goes the way every other exit goes.
    _LoadingScript->SimpleLoading(scene::kMainMenuIndex);
}

void GameOverScript::RateUs_Yes() {
    Click();
    GameUtilities::rateUsLink(world());
    rateUs_Dialog->SetActive(false);
    // Already past the 2 that LevelComplete compares with, and completions only add to it, so the
    // question does not come back.
    Profile(world()).SetInt(key::rateus, kRateUsAfterYes);
}

void GameOverScript::RateUs_No() {
    Click();
    rateUs_Dialog->SetActive(false);
    // Back to 1: the next completion raises it to 2, and the one after that asks again.
    Profile(world()).SetInt(key::rateus, kRateUsAfterNo);
}

void GameOverScript::Revive_Yes() {
    Click();
    AdManager::Show_RewardedVideo(world());
    revive_Dialog->SetActive(false);
    Countdown* timer = reviveTimer_.get();
    reviveTimer_ = nullptr;
    // With the timer gone or the day decided there is nothing to revive, but the clock still has
    // to leave 0 or the game would stay frozen.
    if (!timer || decided_) {
        world().time().timeScale = 1.0f;
        return;
    }
    // The game stays stopped while the video plays, so the extra time is the player's, not the video's.
    if (VideoOnScreen()) {
        StartSequence(BackInPlayAfterVideo(*timer));
        return;
    }
    BackInPlay(*timer);
}

bool GameOverScript::VideoOnScreen() {
    const engine::ads::AdSdk* sdk = world().Get<engine::ads::AdSdk>();
    return sdk && sdk->fullScreen().shown();
}

engine::Sequence GameOverScript::BackInPlayAfterVideo(Countdown& timer) {
    // Held as a reference that can be tested after the wait, since the timer may go away during
    // the frames in between.
    const engine::Ref<Countdown> waiting = &timer;
    while (VideoOnScreen()) co_await engine::NextFrame{};
    if (Countdown* t = waiting.get(); t && !decided_) {
        BackInPlay(*t);
    } else {
        world().time().timeScale = 1.0f;
    }
}

void GameOverScript::BackInPlay(Countdown& timer) {
    // Back in play with more time, so that reviving is worth something.
    world().time().timeScale = 1.0f;
    GameManager& registry = *GameManager::_instence;
    gamePlay_UI->SetActive(true);
    GameConstants::isGameStarted = true;
    if (registry._GamePlayScript->carenter) registry.Vehicle_UI(true);
    timer.startTimer(kReviveSeconds);
}

void GameOverScript::Revive_No() {
    Click();
    reviveTimer_ = nullptr;
    world().time().timeScale = 1.0f;
    // Set before LevelFailed, which picks the title from it. The clock already runs again by now,
    // as the interstitial's delay counts game time.
    GameConstants::timeup = true;
    revive_Dialog->SetActive(false);
    LevelFailed();
}

}  // namespace game
