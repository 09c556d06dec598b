/*
 * Declares the component behind the main menu's buttons. The public handlers are bound by name
 * through Describe, and the two private sequences finish what the exit and day selection handlers
 * begin. The camera, loading overlay, sounds and three screen roots are references filled from
 * outside the class.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

class LoadingScript;
class MainMenuCameraControl;
class SoundManagerScript;

/// The main menu's own buttons (day selection, exit and its confirmation) and the device's back key.
class MainMenuScript : public engine::Component {
    EC_COMPONENT(MainMenuScript)
public:
    engine::Ref<MainMenuCameraControl> mainMenu_CameraControl;
    engine::Ref<LoadingScript> loadingScript;
    engine::Ref<SoundManagerScript> soundManager_Script;
    engine::ObjectRef mainMenu_UI;
    engine::ObjectRef exitDialog_UI;
    engine::ObjectRef levelSelection_UI;

    void OnCreate() override;
    // Polls the back key each frame and may call ExitButton_OnClick itself, so that handler is not
    // reached by the button alone.
    void OnFrame() override;

    // The number is the camera view to fly to and is handed to MoveToTarget unchanged.
    void ExitButton_OnClick(int targetNumber);
    /// Saves the profile and quits.
    void YesExitButton_OnClick();
    void NoExitButton_OnClick();
    void LevelSelectButton_OnClick(int targetNumber);

    // The strings are the names by which fields and handlers are known outside the code; renaming
    // a member here means keeping its string or changing its users too.
    template <class B>
    static void Describe(B& b) {
        b.Field("mainMenu_CameraControl", &MainMenuScript::mainMenu_CameraControl)
            .Field("loadingScript", &MainMenuScript::loadingScript)
            .Field("soundManager_Script", &MainMenuScript::soundManager_Script)
            .Field("mainMenu_UI", &MainMenuScript::mainMenu_UI)
            .Field("exitDialog_UI", &MainMenuScript::exitDialog_UI)
            .Field("levelSelection_UI", &MainMenuScript::levelSelection_UI)
            .Handler("ExitButton_OnClick", &MainMenuScript::ExitButton_OnClick)
            .Handler("YesExitButton_OnClick", &MainMenuScript::YesExitButton_OnClick)
            .Handler("NoExitButton_OnClick", &MainMenuScript::NoExitButton_OnClick)
            .Handler("LevelSelectButton_OnClick", &MainMenuScript::LevelSelectButton_OnClick);
    }

private:
    void Click();
    engine::Sequence Exit_UI_Delay();
    engine::Sequence Level_UI_Delay();
};

}  // namespace game
