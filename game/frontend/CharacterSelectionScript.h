#pragma once

#include "engine/core/AssetId.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

namespace game {

class SoundManagerScript;

/// The character colour preview: a colour button puts its texture on the character's material at once;
/// an owned colour ("color" + N holds 1) shows the equipped mark, any other opens a coming-soon dialog.
/// Nothing is stored.
class CharacterSelectionScript : public engine::Component {
    EC_COMPONENT(CharacterSelectionScript)
public:
    engine::Ref<SoundManagerScript> _soundManagerScripts;
    engine::ObjectRef equipImage;
    engine::ObjectRef comingSoon_Button;
    engine::ObjectRef comingSoon_Dailog;
    engine::ObjectRef hoveImage;  ///< the marker on the pressed colour button
    engine::Ref<engine::Material> characterMaterial;
    engine::SceneArray<engine::TextureId> charaterTextures;  ///< colour c at c - 1

    void PressedColorButton_OnClick(int colorIndex);
    void ChangeHove(engine::SceneObject* levelButtonObject);
    /// The first colour on the character, no coming-soon button.
    void InitialValue();
    void ComingSoonButton_OnClick();
    void CancelComingSoon_Dialog();
    /// Plays the cue and nothing else.
    void FeedbackButton_OnClick();

    template <class B>
    static void Describe(B& b) {
        b.Field("_soundManagerScripts", &CharacterSelectionScript::_soundManagerScripts)
            .Field("equipImage", &CharacterSelectionScript::equipImage)
            .Field("comingSoon_Button", &CharacterSelectionScript::comingSoon_Button)
            .Field("comingSoon_Dailog", &CharacterSelectionScript::comingSoon_Dailog)
            .Field("hoveImage", &CharacterSelectionScript::hoveImage)
            .Field("characterMaterial", &CharacterSelectionScript::characterMaterial)
            .Field("charaterTextures", &CharacterSelectionScript::charaterTextures)
            .Handler("PressedColorButton_OnClick", &CharacterSelectionScript::PressedColorButton_OnClick)
            .Handler("ChangeHove", &CharacterSelectionScript::ChangeHove)
            .Handler("InitialValue", &CharacterSelectionScript::InitialValue)
            .Handler("ComingSoonButton_OnClick", &CharacterSelectionScript::ComingSoonButton_OnClick)
            .Handler("CancelComingSoon_Dialog", &CharacterSelectionScript::CancelComingSoon_Dialog)
            .Handler("FeedbackButton_OnClick", &CharacterSelectionScript::FeedbackButton_OnClick);
    }

private:
    void Click();
};

}  // namespace game
