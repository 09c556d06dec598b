#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/AssetId.h"
#include "engine/core/Component.h"

namespace game {

/// Plays sound cues by name on the scene's three audio sources. A name that is not a cue does nothing.
class SoundManagerScript : public engine::Component {
    EC_COMPONENT(SoundManagerScript)
public:
    engine::Ref<engine::AudioSource> audioSource_Component;  ///< replaced at creation by the own source
    engine::Ref<engine::AudioSource> hornAudioSource_Component;
    engine::Ref<engine::AudioSource> GameoverAudioSource_Component;
    engine::ClipId buttonClick_Clip;
    engine::ClipId lightOnOff_Clip;
    engine::ClipId selection_Clip;
    engine::ClipId mainmenu_Clip;
    engine::ClipId horn_Clip;
    engine::ClipId seatBelt_Clip;
    engine::ClipId parkingComplete_Clip;
    engine::ClipId levelComplete_Clip;
    engine::ClipId levelFailed_Clip;
    engine::ClipId xpIncreament_Clip;
    engine::ClipId xpDecreament_Clip;
    engine::ClipId carPurchased_Clip;
    engine::ClipId timerWarning_Clip;

    void OnCreate() override;
    /// Plays the cue of that name as the cue table says, or nothing.
    void PlayAudioClip(std::string_view currentClipName);
    /// A missing name (a null text) plays nothing.
    void PlayAudioClip(const char* currentClipName) {
        if (currentClipName) PlayAudioClip(std::string_view(currentClipName));
    }
    /// The handler form for scene bindings.
    void PlayAudioClip_OnClick(std::string currentClipName) {
        PlayAudioClip(std::string_view(currentClipName));
    }

    template <class B>
    static void Describe(B& b) {
        b.Field("audioSource_Component", &SoundManagerScript::audioSource_Component)
            .Field("hornAudioSource_Component", &SoundManagerScript::hornAudioSource_Component)
            .Field("GameoverAudioSource_Component", &SoundManagerScript::GameoverAudioSource_Component)
            .Field("buttonClick_Clip", &SoundManagerScript::buttonClick_Clip)
            .Field("lightOnOff_Clip", &SoundManagerScript::lightOnOff_Clip)
            .Field("selection_Clip", &SoundManagerScript::selection_Clip)
            .Field("mainmenu_Clip", &SoundManagerScript::mainmenu_Clip)
            .Field("horn_Clip", &SoundManagerScript::horn_Clip)
            .Field("seatBelt_Clip", &SoundManagerScript::seatBelt_Clip)
            .Field("parkingComplete_Clip", &SoundManagerScript::parkingComplete_Clip)
            .Field("levelComplete_Clip", &SoundManagerScript::levelComplete_Clip)
            .Field("levelFailed_Clip", &SoundManagerScript::levelFailed_Clip)
            .Field("xpIncreament_Clip", &SoundManagerScript::xpIncreament_Clip)
            .Field("xpDecreament_Clip", &SoundManagerScript::xpDecreament_Clip)
            .Field("carPurchased_Clip", &SoundManagerScript::carPurchased_Clip)
            .Field("timerWarning_Clip", &SoundManagerScript::timerWarning_Clip)
            .Handler("PlayAudioClip", &SoundManagerScript::PlayAudioClip_OnClick);
    }
};

}  // namespace game
