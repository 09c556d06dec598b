/*
 * Carries the settings both ways between the profile and the running game. At start the stored
 * quality, music and sound values are pushed into the toggles and the engine; later each toggle
 * handler applies its change and writes it back. Music mutes only the menu track, while sound sets
 * the listener's volume for everything heard.
 */
#include "game/frontend/SettingScript.h"

#include <array>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"
#include "game/foundation/GameUtilities.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/MainMenuCameraControl.h"
#include "game/frontend/MenuViews.h"
#include "game/frontend/UIControl.h"

namespace game {
namespace {

struct Quality {
    std::string_view word;  ///< stored under "quality"
    std::string_view line;  ///< logged when chosen
};
// The engine's quality level is the index.
constexpr std::array<Quality, 3> kQualities{{{"low", "Low"}, {"medium", "medium"}, {"high", "high"}}};

// Matches the exact word, case included: "medium" gives 1, while "Low", which is only log text,
// gives -1 like any unknown word.
int QualityLevelOf(std::string_view word) {
    for (size_t i = 0; i < kQualities.size(); ++i)
        if (kQualities[i].word == word) return static_cast<int>(i);
    return -1;
}

}  // namespace

void SettingScript::Click() {
    _SoundManagerScript->PlayAudioClip(cue::buttonClick);
}

// Returns the toggles in the order the engine lists them, which callers use as the quality level,
// so a hidden extra toggle must be left out or it would shift the ones after it.
std::vector<engine::Toggle*> SettingScript::QualityToggles() const {
    // Shown toggles count, whether or not the dialog itself is open yet.
    std::vector<engine::Toggle*> out;
    engine::SceneObject& holder = toggleGroup->object();
    for (engine::Toggle* t : holder.GetComponentsInChildren<engine::Toggle>(true)) {
        bool shown = true;
        // Checks the toggle and each parent below the holder by its own active flag. The holder
        // and what lies above it are not asked, since a closed dialog would otherwise make every
        // toggle look hidden.
        for (engine::SceneObject* o = &t->object(); o && o != &holder; o = o->parent())
            shown = shown && o->activeSelf();
        if (shown) out.push_back(t);
    }
    return out;
}

void SettingScript::SetListenerVolume(float volume) {
    // Without an audio system this does nothing, and the toggle's value is still stored by its
    // handler.
    if (engine::AudioSystem* audio = world().Get<engine::AudioSystem>()) audio->SetListenerVolume(volume);
}

void SettingScript::OnStart() {
    engine::ProfileStore& store = Profile(world());
    // An unknown or empty stored word leaves both the toggles and the engine's level as they are.
    if (const int level = QualityLevelOf(store.GetString(key::quality)); level >= 0) {
        const std::vector<engine::Toggle*> toggles = QualityToggles();
        // Set without notifying, so that restoring the choice doesn't run the change handlers,
        // which would click and write the profile again. A stored "high" is level 2 and turns on
        // the third toggle only.
        for (int i = 0; i < static_cast<int>(toggles.size()); ++i)
            toggles[i]->SetIsOnWithoutNotify(i == level);
        engine::Application::Of(world()).SetQualityLevel(level);
    }
    // Only a stored 1 means on; any other number mutes the track. Sound below follows the same
    // rule.
    const bool music = store.GetInt(key::music) == 1;
    musicToggle->SetIsOnWithoutNotify(music);
    MM_Track->SetMute(!music);
    const bool sound = store.GetInt(key::sound) == 1;
    soundToggle->SetIsOnWithoutNotify(sound);
    SetListenerVolume(sound ? 1.0f : 0.0f);
}

void SettingScript::QualityToggleChange(std::string qualityText) {
    Click();
    const int level = QualityLevelOf(qualityText);
    // An unrecognised word stops here, so the profile only ever receives a word that OnStart can
    // read back.
    if (level < 0) return;
    engine::Log::Info(kQualities[static_cast<size_t>(level)].line);
    Profile(world()).SetString(key::quality, qualityText);
    engine::Application::Of(world()).SetQualityLevel(level);
}

void SettingScript::MusicToggle_OnClick() {
    Click();
    // The toggle has already switched when this runs, so isOn is the new state; mute is its
    // opposite.
    const bool on = musicToggle->isOn();
    MM_Track->SetMute(!on);
    Profile(world()).SetInt(key::music, on ? 1 : 0);
}

void SettingScript::SoundToggle_OnClick() {
    Click();
    const bool on = soundToggle->isOn();
    SetListenerVolume(on ? 1.0f : 0.0f);
    Profile(world()).SetInt(key::sound, on ? 1 : 0);
}

void SettingScript::SettingBackButton_OnClick() {
    Click();
    // Needs a live menu root. The steps leave the same state as UIControl::CloseToMainMenu does
    // for the back key, so a change to one belongs in the other too.
    UIControl& root = *UIControl::instence;
    root.settingDialog_UI->SetActive(false);
    root.mainMenu_UI->SetActive(true);
    root._CameraControl->MoveToTarget(view::kMainMenu);
}

void SettingScript::MoreGame_Button_OnClick() {
    Click();
    GameUtilities::moreAppsLink(world());
}

void SettingScript::RateUs_Button_OnClick() {
    Click();
    GameUtilities::rateUsLink(world());
}

void SettingScript::Privacy_Button_OnClick(std::string i) {
    Click();
    engine::Application::Of(world()).OpenUrl(i);
}

}  // namespace game
