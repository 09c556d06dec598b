#pragma once

#include "engine/core/Component.h"

namespace game {

/// Stands in for the splash screen: shows the logo for a moment, then loads the menu by name.
class SplashPlaceholder : public engine::Component {
    EC_COMPONENT(SplashPlaceholder)
public:
    float seconds = 1.0f;

    void OnStart() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("seconds", &SplashPlaceholder::seconds);
    }

private:
    engine::Sequence ShowThenLoad();
};

}  // namespace game
