#pragma once

#include <string>

#include "GameFixture.h"
#include "engine/core/Input.h"
#include "engine/kit/ads/AdSdk.h"
#include "engine/kit/ads/AdsModule.h"
#include "game/ads/AdManager.h"
#include "game/foundation/GameSettings.h"

namespace game::test {

inline const std::string kBannerUnit = "0123456789abcdef0123456789abcdef";
inline const std::string kMenuUnit = "11111111111111111111111111111111";
inline const std::string kPlayUnit = "22222222222222222222222222222222";
inline const std::string kVideoUnit = "33333333333333333333333333333333";
inline const std::string kKeywords = "rewarded,video,testnet";

/// The game's services and the simulated ad network with fixed delays: ready 0.5 s after it starts,
/// every load filled after 1 s, videos of 5 s, interstitials looked at for 3 s.
class AdFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        world.AddSubsystem<engine::Input>();
        engine::ads::AdSettings network;
        network.seed = 7;
        network.initDelay = {0.5f, 0.5f};
        network.loadDelay = {1.0f, 1.0f};
        network.consentDialogDelay = {0.5f, 0.5f};
        network.videoSeconds = 5.0f;
        network.closeEarlyAfter = 2.0f;
        network.interstitialSeconds = 3.0f;
        sdk = &engine::InstallAds(world, network);
        GameSettings settings;
        settings.adUnits = {kBannerUnit, kMenuUnit, kPlayUnit, kVideoUnit, kKeywords};
        AdManager::Apply(settings);
    }

    /// The number of requests of a kind sent so far.
    int Requests(engine::ads::AdKind kind) const {
        int n = 0;
        for (const engine::ads::AdRequest& r : sdk->requests()) n += r.kind == kind ? 1 : 0;
        return n;
    }

    engine::ads::AdSdk* sdk = nullptr;
};

}  // namespace game::test
