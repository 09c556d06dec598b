#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class MainMenuCameraControl;
class SoundManagerScript;

/// The menu scene's root: prepares a fresh profile, shows cash and gold, opens the settings and brings
/// the day selection back out.
class UIControl : public engine::Component {
    EC_COMPONENT(UIControl)
public:
    /// The live menu root; reads as null once its scene is gone.
    static inline engine::Ref<UIControl> instence;

    static constexpr const char* kAppearanceClip = "LevelSelectionAppearance";

    engine::Ref<MainMenuCameraControl> _CameraControl;
    engine::Ref<SoundManagerScript> _SoundManagerScript;
    engine::Ref<engine::Text> cash_Text;
    engine::Ref<engine::Text> gold_Text;
    engine::ObjectRef mainMenu_UI;
    engine::ObjectRef levelSelection_UI;
    engine::ObjectRef settingDialog_UI;
    /// The garage and its colour screen, for the back key.
    engine::ObjectRef garage_UI;
    engine::ObjectRef colours_UI;
    engine::Ref<engine::Animation> levelSelection_Animation;

    void OnCreate() override;

    void BackButton_OnClick();
    void SettingButton_OnClick(int targetNumber);
    /// The menu's first-run step, run by the loading overlay on a profile's first menu.
    engine::Sequence ShowProfile_FirstTime();
    /// The back key on a screen above the main menu: that screen closes as its own back button would.
    /// False when none of them is open.
    bool BackFromScreen();

    template <class B>
    static void Describe(B& b) {
        b.Field("_CameraControl", &UIControl::_CameraControl)
            .Field("_SoundManagerScript", &UIControl::_SoundManagerScript)
            .Field("cash_Text", &UIControl::cash_Text)
            .Field("gold_Text", &UIControl::gold_Text)
            .Field("mainMenu_UI", &UIControl::mainMenu_UI)
            .Field("levelSelection_UI", &UIControl::levelSelection_UI)
            .Field("settingDialog_UI", &UIControl::settingDialog_UI)
            .Field("garage_UI", &UIControl::garage_UI)
            .Field("colours_UI", &UIControl::colours_UI)
            .Field("levelSelection_Animation", &UIControl::levelSelection_Animation)
            .Handler("BackButton_OnClick", &UIControl::BackButton_OnClick)
            .Handler("SettingButton_OnClick", &UIControl::SettingButton_OnClick);
    }

private:
    void Click();
    /// Closes a screen at once and flies back to the main menu.
    void CloseToMainMenu(engine::SceneObject& screen);
    engine::Sequence BackDelay();
    engine::Sequence Setting_UI_Delay();
};

}  // namespace game
