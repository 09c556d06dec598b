#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/joystick/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class DayRoute;
class LoadingScript;
class SoundManagerScript;

/// The day's flow and heads-up display: set-up, the objective and checklist dialogs, getting in and
/// out of the vehicle, and the pause menu.
class GamePlayScript : public engine::Component {
    EC_COMPONENT(GamePlayScript)
public:
    engine::Ref<LoadingScript> _LoadingScript;
    engine::Ref<SoundManagerScript> soundManager_Script;
    engine::Ref<engine::Joystick> joystick;
    engine::SceneArray<engine::ObjectRef> LevelsObject;
    engine::SceneArray<engine::Ref<engine::Toggle>> checkList;
    engine::SceneArray<engine::Ref<engine::Text>> checkListLable;
    engine::ObjectRef carEnterButton;
    engine::ObjectRef carExitButton;
    engine::ObjectRef parkingPoint;
    engine::ObjectRef gamePlay_UI;
    engine::ObjectRef pause_Dialog_UI;
    engine::ObjectRef objective_Dialog_UI;
    engine::ObjectRef checkList_Dialog_UI;
    engine::ObjectRef checkListCounter_Dialog_UI;
    engine::ObjectRef cashWarningDailog_UI;
    engine::ObjectRef atmDialog_UI;
    engine::Ref<engine::Text> objectiveTitle_Text;
    bool carenter = false;
    engine::Ref<engine::Text> TotalMissionReward_Text;
    /// The HUD's time panel, shown once the day's timer starts.
    engine::ObjectRef timer_UI;

    void OnCreate() override;
    void OnStart() override;
    void InitialValues();

    void OkButton_OnClick();
    void CheeckListButton_OnClick();
    void OkButtonCheeckList_OnClick();
    void CarEnterButton_OnClick();
    void CarExitButton_OnClick();

    void PauseButton_OnClick();
    void ResumeButton_OnClick();
    void RestartButton_OnClick();
    void MainMenuButton_OnClick();

    /// Pays the cart's total from the saved cash; the day completes kCompleteDelay seconds later.
    void BuyItemButton_OnClick();
    void CashWarningDailog_OkButton();
    /// Adds the amount the cash machine's button passes to the saved cash.
    void CashATMButton_OnClick(int cash);
    /// Waits kCompleteDelay seconds of game time, then completes the day.
    engine::Sequence CallLevelComplate();

    /// From paying to the day's completion, in seconds of game time.
    static constexpr float kCompleteDelay = 4.0f;

    template <class B>
    static void Describe(B& b) {
        b.Field("_LoadingScript", &GamePlayScript::_LoadingScript)
            .Field("soundManager_Script", &GamePlayScript::soundManager_Script)
            .Field("joystick", &GamePlayScript::joystick)
            .Field("LevelsObject", &GamePlayScript::LevelsObject)
            .Field("checkList", &GamePlayScript::checkList)
            .Field("checkListLable", &GamePlayScript::checkListLable)
            .Field("carEnterButton", &GamePlayScript::carEnterButton)
            .Field("carExitButton", &GamePlayScript::carExitButton)
            .Field("parkingPoint", &GamePlayScript::parkingPoint)
            .Field("gamePlay_UI", &GamePlayScript::gamePlay_UI)
            .Field("pause_Dialog_UI", &GamePlayScript::pause_Dialog_UI)
            .Field("objective_Dialog_UI", &GamePlayScript::objective_Dialog_UI)
            .Field("checkList_Dialog_UI", &GamePlayScript::checkList_Dialog_UI)
            .Field("checkListCounter_Dialog_UI", &GamePlayScript::checkListCounter_Dialog_UI)
            .Field("cashWarningDailog_UI", &GamePlayScript::cashWarningDailog_UI)
            .Field("atmDialog_UI", &GamePlayScript::atmDialog_UI)
            .Field("objectiveTitle_Text", &GamePlayScript::objectiveTitle_Text)
            .Field("TotalMissionReward_Text", &GamePlayScript::TotalMissionReward_Text)
            .Field("timer_UI", &GamePlayScript::timer_UI)
            .Handler("InitialValues", &GamePlayScript::InitialValues)
            .Handler("OkButton_OnClick", &GamePlayScript::OkButton_OnClick)
            .Handler("CheeckListButton_OnClick", &GamePlayScript::CheeckListButton_OnClick)
            .Handler("OkButtonCheeckList_OnClick", &GamePlayScript::OkButtonCheeckList_OnClick)
            .Handler("CarEnterButton_OnClick", &GamePlayScript::CarEnterButton_OnClick)
            .Handler("CarExitButton_OnClick", &GamePlayScript::CarExitButton_OnClick)
            .Handler("PauseButton_OnClick", &GamePlayScript::PauseButton_OnClick)
            .Handler("ResumeButton_OnClick", &GamePlayScript::ResumeButton_OnClick)
            .Handler("RestartButton_OnClick", &GamePlayScript::RestartButton_OnClick)
            .Handler("MainMenuButton_OnClick", &GamePlayScript::MainMenuButton_OnClick)
            .Handler("BuyItemButton_OnClick", &GamePlayScript::BuyItemButton_OnClick)
            .Handler("CashWarningDailog_OkButton", &GamePlayScript::CashWarningDailog_OkButton)
            .Handler("CashATMButton_OnClick", &GamePlayScript::CashATMButton_OnClick);
    }

private:
    void Click();
    /// A timed day's level object holds its timer; OK starts it with the day's seconds.
    void StartDayTimer();
    /// The route on the day's level object, if it has one.
    DayRoute* DayRouteOfTheDay() const;
};

}  // namespace game
