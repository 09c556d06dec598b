#pragma once

#include "engine/core/AssetId.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class LoadingScript;
class SoundManagerScript;

/// The day selection: day buttons on a strip of two pages, locked days refusing with a dialog, the
/// chosen day's picture and label, Start, and the rewarded video that unlocks one more day.
class LevelSelectionScript : public engine::Component {
    EC_COMPONENT(LevelSelectionScript)
public:
    static constexpr float kPageWidth = 950.0f;  ///< page 1 lies this far left of page 0 on the strip
    static constexpr float kSlideSeconds = 0.5f;

    engine::Ref<SoundManagerScript> soundManager_Script;
    engine::Ref<LoadingScript> loadingScript;
    engine::ObjectRef lockDialog;
    engine::ObjectRef levelImage_Child;  ///< the strip holding the day buttons
    engine::ObjectRef levelBig_Image;
    engine::ObjectRef prevLevel_Button;
    engine::ObjectRef nextLevel_Button;
    engine::ObjectRef reward_btn;
    engine::SceneArray<engine::ObjectRef> locked_Images;  ///< day d at d - 1
    engine::SceneArray<engine::TextureId> levelBig_Sprite;
    engine::ObjectRef hover_Image;  ///< the marker on the chosen day's button
    engine::Ref<engine::Text> levelNumber_Text;
    /// The day buttons, day d at d - 1: the preselected day's marker goes on its button at start.
    engine::SceneArray<engine::ObjectRef> level_Buttons;
    int currentLevelNumber = 1;
    int UnLockedLevelNumber = 1;
    int ii = 0;  ///< the strip's page
    bool readyToClick = true;
    bool needToChangeHover = false;

    void OnStart() override;

    void PressedLeveButton_OnClick(int pressedLeveNumber);
    void ChangeHove(engine::SceneObject* levelButtonObject);
    void Locked_OKBUtton_OnClick();
    void StartButton_OnClick();
    void NextButton_OnClick();
    void PreviousButton_OnClick();
    void makeReadyToClick();
    void reward();
    /// One more day unlocked (never past the day after the last), its lock cleared at once.
    void rewardonvideocomplete();

    // What the advertising listener tells the screen.
    void RewardedVideoLoaded();
    void RewardedVideoShown();
    void RewardedVideoFailed();
    /// Credits one day for the video being shown; a second grant for the same video is ignored.
    void RewardGranted();

    template <class B>
    static void Describe(B& b) {
        b.Field("soundManager_Script", &LevelSelectionScript::soundManager_Script)
            .Field("loadingScript", &LevelSelectionScript::loadingScript)
            .Field("lockDialog", &LevelSelectionScript::lockDialog)
            .Field("levelImage_Child", &LevelSelectionScript::levelImage_Child)
            .Field("levelBig_Image", &LevelSelectionScript::levelBig_Image)
            .Field("prevLevel_Button", &LevelSelectionScript::prevLevel_Button)
            .Field("nextLevel_Button", &LevelSelectionScript::nextLevel_Button)
            .Field("reward_btn", &LevelSelectionScript::reward_btn)
            .Field("locked_Images", &LevelSelectionScript::locked_Images)
            .Field("levelBig_Sprite", &LevelSelectionScript::levelBig_Sprite)
            .Field("hover_Image", &LevelSelectionScript::hover_Image)
            .Field("levelNumber_Text", &LevelSelectionScript::levelNumber_Text)
            .Field("level_Buttons", &LevelSelectionScript::level_Buttons)
            .Handler("PressedLeveButton_OnClick", &LevelSelectionScript::PressedLeveButton_OnClick)
            .Handler("ChangeHove", &LevelSelectionScript::ChangeHove)
            .Handler("Locked_OKBUtton_OnClick", &LevelSelectionScript::Locked_OKBUtton_OnClick)
            .Handler("StartButton_OnClick", &LevelSelectionScript::StartButton_OnClick)
            .Handler("NextButton_OnClick", &LevelSelectionScript::NextButton_OnClick)
            .Handler("PreviousButton_OnClick", &LevelSelectionScript::PreviousButton_OnClick)
            .Handler("makeReadyToClick", &LevelSelectionScript::makeReadyToClick)
            .Handler("reward", &LevelSelectionScript::reward);
    }

private:
    void Click();
    void RemoveLockImages();
    void ShowDay(int day);
    void PlaceMarker(engine::SceneObject& button);
    void SetInteractable(engine::ObjectRef& button, bool interactable);
    void Slide(float targetX);

    bool videoAwaitingReward_ = false;
};

}  // namespace game
