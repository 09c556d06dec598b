#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class SoundManagerScript;

/// Stands in for the garage until the rides exist: the main menu's garage button opens its screen, a
/// tab per ride kind (1 to 5) flies the camera to that kind's view, and back returns to the main menu.
class GaragePlaceholder : public engine::Component {
    EC_COMPONENT(GaragePlaceholder)
public:
    engine::Ref<SoundManagerScript> _SoundManagerScript;
    engine::ObjectRef garage_UI;
    engine::Ref<engine::Text> kind_Text;

    void GarageButton_OnClick(int targetNumber);
    void KindButton_OnClick(int kind);
    void BackButton_OnClick();

    template <class B>
    static void Describe(B& b) {
        b.Field("_SoundManagerScript", &GaragePlaceholder::_SoundManagerScript)
            .Field("garage_UI", &GaragePlaceholder::garage_UI)
            .Field("kind_Text", &GaragePlaceholder::kind_Text)
            .Handler("GarageButton_OnClick", &GaragePlaceholder::GarageButton_OnClick)
            .Handler("KindButton_OnClick", &GaragePlaceholder::KindButton_OnClick)
            .Handler("BackButton_OnClick", &GaragePlaceholder::BackButton_OnClick);
    }

private:
    void Click();
    void ShowKind(int kind);
};

}  // namespace game
