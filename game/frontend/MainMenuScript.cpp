/*
 * Runs the main menu from creation to exit. OnCreate either starts the loading overlay or plays
 * the menu track, depending on whether this is the process's first menu. The exit and day
 * selection buttons send the camera off at once, then start a sequence that hides the menu and
 * shows the next screen after a short wait. The back key joins the same exit path.
 */
#include "game/frontend/MainMenuScript.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"
#include "game/ads/AdManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/Profile.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/MainMenuCameraControl.h"
#include "game/frontend/MenuViews.h"
#include "game/frontend/UIControl.h"

namespace game {
namespace {

constexpr float kExitDelay = 0.5f;
constexpr float kLevelDelay = 0.25f;

engine::Sequence FirstRunStep() {
    // Without a UIControl root there is no first-run step, and an empty sequence is returned.
    if (UIControl* root = UIControl::instence.get()) return root->ShowProfile_FirstTime();
    return {};
}

}  // namespace

void MainMenuScript::Click() {
    soundManager_Script->PlayAudioClip(cue::buttonClick);
}

void MainMenuScript::OnCreate() {
    // Set before loading starts, so the step is already in place when the overlay runs.
    loadingScript->firstRunStep = FirstRunStep;
    if (GameConstants::OnVeryStart) {
        // The first menu of the process comes up behind the loading overlay, which starts the music.
        loadingScript->StartLoadingFor_MainMenu();
        GameConstants::OnVeryStart = false;
    } else {
        loadingScript->mainMenu_Track->Play();
    }
}

void MainMenuScript::OnFrame() {
    engine::Input* input = world().Get<engine::Input>();
    // The input service may be absent; the back key then does nothing.
    if (!input || !input->BackPressed()) return;
    // On a screen above the main menu the back key goes back to it; otherwise it asks to exit.
    if (!exitDialog_UI->activeSelf() && UIControl::instence && UIControl::instence->BackFromScreen()) return;
    ExitButton_OnClick(view::kExitDialog);
}

void MainMenuScript::ExitButton_OnClick(int targetNumber) {
    Click();
    mainMenu_CameraControl->MoveToTarget(targetNumber);
    AdManager::Show_Interstitial(world(), AdManager::interstitial_MM);
    StartSequence(Exit_UI_Delay());
}

engine::Sequence MainMenuScript::Exit_UI_Delay() {
    mainMenu_UI->SetActive(false);
    // During the wait neither menu nor dialog is shown, which leaves the view clear for the
    // camera's move.
    co_await engine::Wait{kExitDelay};
    exitDialog_UI->SetActive(true);
}

void MainMenuScript::YesExitButton_OnClick() {
    Click();
    // Saving has to come before Quit, while the profile can still be written.
    Profile(world()).Save();
    engine::Application::Of(world()).Quit();
}

void MainMenuScript::NoExitButton_OnClick() {
    Click();
    exitDialog_UI->SetActive(false);
    mainMenu_UI->SetActive(true);
    mainMenu_CameraControl->MoveToTarget(view::kMainMenu);
}

void MainMenuScript::LevelSelectButton_OnClick(int targetNumber) {
    Click();
    AdManager::Show_Interstitial(world(), AdManager::interstitial_MM);
    mainMenu_CameraControl->MoveToTarget(targetNumber);
    StartSequence(Level_UI_Delay());
}

engine::Sequence MainMenuScript::Level_UI_Delay() {
    mainMenu_UI->SetActive(false);
    co_await engine::Wait{kLevelDelay};
    levelSelection_UI->SetActive(true);
    engine::Animation& animation = *UIControl::instence->levelSelection_Animation;
    // Speed belongs to the clip's state and outlasts a playback, so it is set forward again before
    // Play.
    animation.State(UIControl::kAppearanceClip).speed = 1.0f;
    animation.Play();
}

}  // namespace game
