#pragma once

#include <string_view>

#include "engine/core/AssetId.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Countdown;
class GameOverScript;
class LoadingScript;
class SoundManagerScript;

/// Held by a deferred outcome for as long as it waits: from the moment one is on its way, the day counts
/// as decided for the zones and the timer, so a pause and resume inside that wait cannot start another.
class OutcomeUnderway {
public:
    explicit OutcomeUnderway(GameOverScript& result);
    ~OutcomeUnderway();
    OutcomeUnderway(const OutcomeUnderway&) = delete;
    OutcomeUnderway& operator=(const OutcomeUnderway&) = delete;

private:
    engine::Ref<GameOverScript> result_;
};

/// The result dialog: reward bookkeeping when a day ends, the rate-us and revive dialogs and the ways
/// out of the day.
class GameOverScript : public engine::Component {
    EC_COMPONENT(GameOverScript)
public:
    engine::Ref<SoundManagerScript> soundManager_Script;
    engine::Ref<LoadingScript> _LoadingScript;
    engine::ObjectRef gamePlay_UI;
    engine::ObjectRef gameOver_Dialog;
    engine::ObjectRef rateUs_Dialog;
    engine::ObjectRef revive_Dialog;
    engine::ObjectRef next_Button;
    engine::Ref<engine::Image> manager_Image;
    engine::TextureId sadManager_Sprite;
    engine::Ref<engine::Text> gameOverTitle_Text;
    engine::Ref<engine::Text> missionReward_Text;
    engine::Ref<engine::Text> TotalMissionReward_Text;
    engine::Ref<engine::Text> bottom_Text;
    int currentCash = 0;

    /// The day's outcomes. A day is decided once: the first of them to come is applied, and every
    /// later one (a second waiting completion, one that waited through leaving the day) does nothing.
    void LevelComplete();
    void LevelFailed();
    /// The day is being left (the pause menu's ways out): an outcome still waiting must not fire under
    /// the loading overlay.
    void LeaveDay();
    /// True once an outcome has been applied, or one is waiting to be (a zone fired, the counter paid).
    bool dayDecided() const { return decided_ || underway_ > 0; }
    /// Marks an outcome on its way for the lifetime of the returned guard.
    [[nodiscard]] OutcomeUnderway MarkOutcomeUnderway() { return OutcomeUnderway(*this); }
    /// The day's time ran out in play: the revive dialog opens over a stopped game. False (and nothing
    /// shown) once the day is decided. Yes gives `timer` kReviveSeconds more, No ends the day as late.
    bool OfferRevive(Countdown& timer);
    void ChangeTitle();
    /// Waits `delay` whole seconds of game time, then completes (or fails) the day. Run by the caller.
    engine::Sequence CallLevelComplete(int delay);
    engine::Sequence CallLevelFail(int delay);

    void NextButton_OnClick();
    void RestartButton_OnClick();
    void MainMenuButton_OnClick();
    void RateUs_Yes();
    void RateUs_No();
    void Revive_Yes();
    void Revive_No();

    /// What a revive gives a day whose time ran out, in seconds.
    static constexpr float kReviveSeconds = 30.0f;

    template <class B>
    static void Describe(B& b) {
        b.Field("soundManager_Script", &GameOverScript::soundManager_Script)
            .Field("_LoadingScript", &GameOverScript::_LoadingScript)
            .Field("gamePlay_UI", &GameOverScript::gamePlay_UI)
            .Field("gameOver_Dialog", &GameOverScript::gameOver_Dialog)
            .Field("rateUs_Dialog", &GameOverScript::rateUs_Dialog)
            .Field("revive_Dialog", &GameOverScript::revive_Dialog)
            .Field("next_Button", &GameOverScript::next_Button)
            .Field("manager_Image", &GameOverScript::manager_Image)
            .Field("sadManager_Sprite", &GameOverScript::sadManager_Sprite)
            .Field("gameOverTitle_Text", &GameOverScript::gameOverTitle_Text)
            .Field("missionReward_Text", &GameOverScript::missionReward_Text)
            .Field("TotalMissionReward_Text", &GameOverScript::TotalMissionReward_Text)
            .Field("bottom_Text", &GameOverScript::bottom_Text)
            .Handler("LevelComplete", &GameOverScript::LevelComplete)
            .Handler("LevelFailed", &GameOverScript::LevelFailed)
            .Handler("NextButton_OnClick", &GameOverScript::NextButton_OnClick)
            .Handler("RestartButton_OnClick", &GameOverScript::RestartButton_OnClick)
            .Handler("MainMenuButton_OnClick", &GameOverScript::MainMenuButton_OnClick)
            .Handler("RateUs_Yes", &GameOverScript::RateUs_Yes)
            .Handler("RateUs_No", &GameOverScript::RateUs_No)
            .Handler("Revive_Yes", &GameOverScript::Revive_Yes)
            .Handler("Revive_No", &GameOverScript::Revive_No);
    }

private:
    void Click();
    /// The gameplay interstitial, 1.5 s after the result dialog opens.
    engine::Sequence ShowInterstitial();
    /// A revived day back in play, its timer started with kReviveSeconds.
    void BackInPlay(Countdown& timer);
    /// Waits, with the game stopped, for the revive's video to leave the screen, then BackInPlay.
    engine::Sequence BackInPlayAfterVideo(Countdown& timer);
    bool VideoOnScreen();
    /// True for the first outcome of the day; logs and refuses any later one.
    bool Decide(std::string_view outcome);

    friend class OutcomeUnderway;
    bool decided_ = false;
    int underway_ = 0;
    engine::Ref<Countdown> reviveTimer_;  ///< the timer that ran out, while the revive dialog is up
};

}  // namespace game
