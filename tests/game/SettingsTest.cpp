// The settings dialog: quality, music and sound kept in the profile and applied, and its links.
#include "GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/foundation/GameUtilities.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/MainMenuCameraControl.h"
#include "game/frontend/SettingScript.h"
#include "game/frontend/UIControl.h"

namespace game::test {
namespace {

// SetUp builds the menu root, a closed settings dialog and an inactive settings component. A test
// may then change the profile, the quality level or the toggles before Start activates the
// component and has it apply what is stored.
class Settings : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ApplyFirstRunDefaults(*store);
        engine::SceneObject& soundObject = Make("Sound");
        soundObject.AddComponent<engine::AudioSource>();
        sounds = &soundObject.AddComponent<SoundManagerScript>();
        sounds->buttonClick_Clip.name = "click";
        music = &Make("Music").AddComponent<engine::AudioSource>();
        music->clip.name = "theme";

        engine::SceneObject& cameraObject = Make("Camera");
        camera = &cameraObject.AddComponent<MainMenuCameraControl>();
        // Views 0 to 6 are enough here: the dialog is seen from view 6, and its back button
        // returns to view 0.
        for (int v = 0; v < 7; ++v) {
            camera->views.items().push_back(&Make(("View" + std::to_string(v)).c_str()));
            camera->titleSprites.items().push_back({"title"});
        }
        camera->sceneTitle_Image = &Make("Title").AddComponent<engine::Image>();
        camera->backButton = &Make("Back");

        engine::SceneObject& rootObject = Make("Menu");
        // As the object is inactive, the root gets its camera, sound and screens before it wakes.
        rootObject.SetActive(false);
        root = &rootObject.AddComponent<UIControl>();
        root->_CameraControl = camera;
        root->_SoundManagerScript = sounds;
        root->cash_Text = &Make("Cash").AddComponent<engine::Text>();
        root->gold_Text = &Make("Gold").AddComponent<engine::Text>();
        root->mainMenu_UI = &Make("MainMenu");
        root->settingDialog_UI = &Make("SettingsDialog");
        root->levelSelection_UI = &Make("LevelSelection");
        rootObject.SetActive(true);

        // The dialog is closed when the settings apply: its toggles are shown below their group all the same.
        engine::SceneObject& quality = Make("Quality", root->settingDialog_UI.get());
        group = &quality.AddComponent<engine::ToggleGroup>();
        // The caption is the first child, ahead of the three toggles, so taking the quality
        // toggles by plain child position would be off by one.
        Make("Caption", &quality);  // not a toggle
        for (const char* name : {"Low", "Medium", "High"}) {
            engine::Toggle& t = Make(name, &quality).AddComponent<engine::Toggle>();
            // Belonging to one group makes the toggles exclude each other. They are kept in the
            // order low, medium, high, which matches quality levels 0, 1 and 2.
            t.SetGroup(group);
            qualities.push_back(&t);
        }
        root->settingDialog_UI->SetActive(false);

        engine::SceneObject& settingsObject = Make("Settings");
        settingsObject.SetActive(false);
        settings = &settingsObject.AddComponent<SettingScript>();
        settings->_SoundManagerScript = sounds;
        settings->toggleGroup = group;
        settings->musicToggle = &Make("MusicToggle").AddComponent<engine::Toggle>();
        settings->soundToggle = &Make("SoundToggle").AddComponent<engine::Toggle>();
        settings->MM_Track = music;
        settingsObject_ = &settingsObject;
    }
    void TearDown() override {
        // The static pointer is cleared so that the next test does not meet this test's menu.
        UIControl::instence = nullptr;
        GameFixture::TearDown();
    }
    // Activates the settings object and runs one frame, in which the stored values are applied,
    // then empties the audio and log records so that later counts begin at zero.
    void Start() {
        settingsObject_->SetActive(true);
        world.Frame(0.02f);
        audio->Clear();
        engine::Log::Clear();
    }
    int Level() { return engine::Application::Of(world).qualityLevel(); }
    std::vector<bool> QualityOn() {
        std::vector<bool> on;
        for (engine::Toggle* t : qualities) on.push_back(t->isOn());
        return on;
    }
    size_t Clicks() { return audio->Of(engine::AudioEvent::Kind::OneShot).size(); }

    SoundManagerScript* sounds = nullptr;
    engine::AudioSource* music = nullptr;
    MainMenuCameraControl* camera = nullptr;
    UIControl* root = nullptr;
    engine::ToggleGroup* group = nullptr;
    std::vector<engine::Toggle*> qualities;
    SettingScript* settings = nullptr;
    engine::SceneObject* settingsObject_ = nullptr;
};

TEST_F(Settings, AFreshProfileStartsOnLowWithMusicAndSoundOn) {
    // Starting from level 2 makes the check meaningful: level 0 afterwards can come only from
    // applying the stored "low".
    engine::Application::Of(world).SetQualityLevel(2);
    Start();
    EXPECT_EQ(QualityOn(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Level(), 0);
    EXPECT_TRUE(settings->musicToggle->isOn());
    EXPECT_FALSE(music->mute());
    EXPECT_TRUE(settings->soundToggle->isOn());
    EXPECT_FLOAT_EQ(world.Get<engine::AudioSystem>()->listenerVolume(), 1.0f);
    EXPECT_EQ(Clicks(), 0u);  // applying the settings is silent
}

TEST_F(Settings, ChoosingMediumStoresLogsAndAppliesItAndTheNextStartShowsIt) {
    Start();
    // The word is stored as given and mapped to a level: low is 0, medium 1 and high 2. Each
    // choice plays one cue.
    settings->QualityToggleChange("medium");
    EXPECT_EQ(store->GetString(key::quality), "medium");
    EXPECT_TRUE(engine::Log::Contains("medium"));
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Clicks(), 1u);
    settings->QualityToggleChange("low");
    EXPECT_TRUE(engine::Log::Contains("Low"));
    EXPECT_EQ(Level(), 0);
    settings->QualityToggleChange("high");
    EXPECT_EQ(Level(), 2);

    // The word is written directly and the level put back to 0, so the second component has to
    // derive both the toggle and level 1 from the profile. The first one is switched off
    // beforehand, as the two share the same toggles.
    store->SetString(key::quality, "medium");
    engine::Application::Of(world).SetQualityLevel(0);
    settingsObject_->SetActive(false);
    SettingScript& next = Make("NextVisit").AddComponent<SettingScript>();
    next._SoundManagerScript = sounds;
    next.toggleGroup = group;
    next.musicToggle = settings->musicToggle.get();
    next.soundToggle = settings->soundToggle.get();
    next.MM_Track = music;
    world.Frame(0.02f);
    EXPECT_EQ(QualityOn(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Level(), 1);
}

TEST_F(Settings, AWordOtherThanTheThreeChangesNothing) {
    store->SetString(key::quality, "ultra");
    engine::Application::Of(world).SetQualityLevel(2);
    // Level 2 and the High toggle are set by hand as a state that an unknown stored word must
    // leave alone; falling back to low would change both.
    qualities[2]->SetIsOnWithoutNotify(true);
    Start();
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(QualityOn(), (std::vector<bool>{false, false, true}));
    // The comparison is exact, so "Medium" with a capital is refused although "medium" is
    // accepted. The stored "ultra" is not replaced either.
    for (const char* word : {"", "Medium", "ultra"}) {
        settings->QualityToggleChange(word);
        EXPECT_EQ(Level(), 2) << word;
        EXPECT_EQ(store->GetString(key::quality), "ultra") << word;
    }
    EXPECT_EQ(Clicks(), 3u);  // the cue plays all the same
}

TEST_F(Settings, MusicOffMutesTheMenuMusicAndOnAgainLeavesItStoredOn) {
    Start();
    // The toggle changes silently and the handler is then called by hand. The handler takes the
    // new state from the toggle itself, so the toggle has to be set first.
    settings->musicToggle->SetIsOnWithoutNotify(false);
    settings->MusicToggle_OnClick();
    EXPECT_TRUE(music->mute());
    EXPECT_EQ(store->GetInt(key::music), 0);
    settings->musicToggle->SetIsOnWithoutNotify(true);
    settings->MusicToggle_OnClick();
    EXPECT_FALSE(music->mute());
    EXPECT_EQ(store->GetInt(key::music), 1);
}

TEST_F(Settings, SoundOffSilencesEverySoundThroughTheListenerUntilItIsOnAgain) {
    Start();
    settings->soundToggle->SetIsOnWithoutNotify(false);
    settings->SoundToggle_OnClick();
    EXPECT_EQ(store->GetInt(key::sound), 0);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);  // cues and music alike go through the listener
    // Starting music or playing a cue while sound is off must not raise the listener's volume
    // again.
    music->Play();
    sounds->PlayAudioClip("buttonClick");
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);
    settings->soundToggle->SetIsOnWithoutNotify(true);
    settings->SoundToggle_OnClick();
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
    EXPECT_EQ(store->GetInt(key::sound), 1);

    // Stored off, it is off from the start.
    store->SetInt(key::sound, 0);
    // Both toggles are on and the listener is at full volume at this point, so the off state
    // checked below can come only from the profile.
    store->SetInt(key::music, 0);
    // The earlier component is switched off first, leaving the new one alone to set the shared
    // toggles and the music.
    settingsObject_->SetActive(false);
    SettingScript& next = Make("NextVisit").AddComponent<SettingScript>();
    next._SoundManagerScript = sounds;
    next.toggleGroup = group;
    next.musicToggle = settings->musicToggle.get();
    next.soundToggle = settings->soundToggle.get();
    next.MM_Track = music;
    world.Frame(0.02f);
    EXPECT_FALSE(next.soundToggle->isOn());
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);
    EXPECT_FALSE(next.musicToggle->isOn());
    EXPECT_TRUE(music->mute());
}

TEST_F(Settings, TheLinksOpenTheStorePagesAndThePrivacyAddressAndBackClosesAtOnce) {
    // The maker's page is opened exactly as given. The rate-us page is composed: the details
    // address, then "?id=" with the package name, then "&hl=en".
    GameUtilities::MORE_APPS_URL = "https://store.example/dev?id=Maker";
    GameUtilities::APP_DETAILS_URL = "https://store.example/details";
    GameUtilities::PACKAGE_NAME = "com.example.errands";
    Start();
    settings->MoreGame_Button_OnClick();
    settings->RateUs_Button_OnClick();
    settings->Privacy_Button_OnClick("https://example.com/privacy");
    engine::QuietLog quietRefusal;
    settings->Privacy_Button_OnClick("file:///etc/passwd");
    EXPECT_EQ(engine::Application::Of(world).openedUrls(),
              (std::vector<std::string>{"https://store.example/dev?id=Maker",
                                        "https://store.example/details?id=com.example.errands&hl=en",
                                        "https://example.com/privacy"}));
    // Four presses but three opened addresses: the file address is refused, yet its press still
    // plays the cue.
    EXPECT_EQ(Clicks(), 4u);

    // Sets the state of an open dialog: main menu hidden, dialog shown, camera on view 6. No frame
    // runs after the back button, so the screens and the camera's target must change within the
    // call itself.
    root->mainMenu_UI->SetActive(false);
    root->settingDialog_UI->SetActive(true);
    camera->MoveToTarget(6);
    settings->SettingBackButton_OnClick();
    EXPECT_FALSE(root->settingDialog_UI->activeSelf());
    EXPECT_TRUE(root->mainMenu_UI->activeSelf());
    EXPECT_EQ(camera->currentView.get(), camera->views[0].get());
}

}  // namespace
}  // namespace game::test
