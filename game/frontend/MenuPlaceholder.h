#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class LoadingScript;
class SoundManagerScript;

/// Stands in for the main menu until the front end exists: prepares the profile as the menu does and
/// offers one button that starts day 1.
class MenuPlaceholder : public engine::Component {
    EC_COMPONENT(MenuPlaceholder)
public:
    engine::Ref<LoadingScript> loadingScript;
    engine::Ref<SoundManagerScript> soundManager_Script;
    engine::Ref<engine::Text> cash_Text;

    void OnCreate() override;
    void StartDay1_OnClick();

    template <class B>
    static void Describe(B& b) {
        b.Field("loadingScript", &MenuPlaceholder::loadingScript)
            .Field("soundManager_Script", &MenuPlaceholder::soundManager_Script)
            .Field("cash_Text", &MenuPlaceholder::cash_Text)
            .Handler("StartDay1_OnClick", &MenuPlaceholder::StartDay1_OnClick);
    }
};

}  // namespace game
