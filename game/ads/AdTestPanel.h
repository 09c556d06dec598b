/*
 * Declares a panel whose parameterless methods are published by name as handlers, so buttons can
 * trigger advert operations by hand.
 */
#pragma once

#include "engine/core/Component.h"

namespace game {

/// Diagnostics: one button handler per advert operation, each a single call.
class AdTestPanel : public engine::Component {
    EC_COMPONENT(AdTestPanel)
public:
    void CreateBanner();
    void HideBanner();
    void ShowBanner();
    void DestroyBanner();
    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRV();
    void ShowRV();

    template <class B>
    static void Describe(B& b) {
        // The quoted text is the name a handler is published under. It is separate from the
        // method's own name, so renaming a method does not change it, while changing the text
        // breaks whatever refers to the old one.
        b.Handler("CreateBanner", &AdTestPanel::CreateBanner)
            .Handler("HideBanner", &AdTestPanel::HideBanner)
            .Handler("ShowBanner", &AdTestPanel::ShowBanner)
            .Handler("DestroyBanner", &AdTestPanel::DestroyBanner)
            .Handler("LoadInterstitial", &AdTestPanel::LoadInterstitial)
            .Handler("ShowInterstitial", &AdTestPanel::ShowInterstitial)
            .Handler("LoadRV", &AdTestPanel::LoadRV)
            .Handler("ShowRV", &AdTestPanel::ShowRV);
    }
};

}  // namespace game
