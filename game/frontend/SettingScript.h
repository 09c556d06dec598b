#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace game {

class SoundManagerScript;

/// The settings dialog: graphics quality (low, medium, high), menu music and all sound on or off, all
/// kept in the profile and applied when the component starts; and the rate, more-games and privacy links.
class SettingScript : public engine::Component {
    EC_COMPONENT(SettingScript)
public:
    engine::Ref<SoundManagerScript> _SoundManagerScript;
    /// Holds the three quality toggles: the shown ones below it, in order, are low, medium, high.
    engine::Ref<engine::ToggleGroup> toggleGroup;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> soundToggle;
    engine::Ref<engine::AudioSource> MM_Track;

    void OnStart() override;

    void QualityToggleChange(std::string qualityText);
    void MusicToggle_OnClick();
    void SoundToggle_OnClick();
    void SettingBackButton_OnClick();
    void MoreGame_Button_OnClick();
    void RateUs_Button_OnClick();
    void Privacy_Button_OnClick(std::string i);

    template <class B>
    static void Describe(B& b) {
        b.Field("_SoundManagerScript", &SettingScript::_SoundManagerScript)
            .Field("toggleGroup", &SettingScript::toggleGroup)
            .Field("musicToggle", &SettingScript::musicToggle)
            .Field("soundToggle", &SettingScript::soundToggle)
            .Field("MM_Track", &SettingScript::MM_Track)
            .Handler("QualityToggleChange", &SettingScript::QualityToggleChange)
            .Handler("MusicToggle_OnClick", &SettingScript::MusicToggle_OnClick)
            .Handler("SoundToggle_OnClick", &SettingScript::SoundToggle_OnClick)
            .Handler("SettingBackButton_OnClick", &SettingScript::SettingBackButton_OnClick)
            .Handler("MoreGame_Button_OnClick", &SettingScript::MoreGame_Button_OnClick)
            .Handler("RateUs_Button_OnClick", &SettingScript::RateUs_Button_OnClick)
            .Handler("Privacy_Button_OnClick", &SettingScript::Privacy_Button_OnClick);
    }

private:
    void Click();
    std::vector<engine::Toggle*> QualityToggles() const;
    void SetListenerVolume(float volume);
};

}  // namespace game
