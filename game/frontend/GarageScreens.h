#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

class CharacterSelectionScript;
class RideSelectionScript;
class SoundManagerScript;

/// The ways into and out of the garage and its colour screen: the main menu's garage button opens the
/// garage on its first kind, the garage's colour button opens the colour preview, and back returns.
class GarageScreens : public engine::Component {
    EC_COMPONENT(GarageScreens)
public:
    engine::Ref<SoundManagerScript> _SoundManagerScript;
    engine::ObjectRef garage_UI;
    engine::ObjectRef colours_UI;
    engine::Ref<RideSelectionScript> rideSelection;
    engine::Ref<CharacterSelectionScript> characterSelection;

    /// Opens the garage on kind `kind` (the kind tab's cue plays).
    void GarageButton_OnClick(int kind);
    /// Opens the colour preview, seen from camera view `view`.
    void ColourButton_OnClick(int view);
    /// From the colour preview back to the garage, on the kind it showed.
    void ColourBackButton_OnClick();
    /// From the garage back to the main menu.
    void BackButton_OnClick();

    template <class B>
    static void Describe(B& b) {
        b.Field("_SoundManagerScript", &GarageScreens::_SoundManagerScript)
            .Field("garage_UI", &GarageScreens::garage_UI)
            .Field("colours_UI", &GarageScreens::colours_UI)
            .Field("rideSelection", &GarageScreens::rideSelection)
            .Field("characterSelection", &GarageScreens::characterSelection)
            .Handler("GarageButton_OnClick", &GarageScreens::GarageButton_OnClick)
            .Handler("ColourButton_OnClick", &GarageScreens::ColourButton_OnClick)
            .Handler("ColourBackButton_OnClick", &GarageScreens::ColourBackButton_OnClick)
            .Handler("BackButton_OnClick", &GarageScreens::BackButton_OnClick);
    }

private:
    void Click();
};

}  // namespace game
