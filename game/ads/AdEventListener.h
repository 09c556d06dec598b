#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/kit/ads/AdTypes.h"

namespace game {

class LevelSelectionScript;

/// Receives the advertising SDK's sixteen events while enabled: creates the banner and requests the
/// menu interstitial once the SDK is ready, drives the consent dialog, passes rewarded-video events on
/// to the day selection and requests a new rewarded video 2 s after each reward or failure.
class AdEventListener : public engine::Component {
    EC_COMPONENT(AdEventListener)
public:
    /// The day selection told of rewarded-video events; none in the gameplay scene.
    engine::Ref<LevelSelectionScript> levelSelection;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnSdkInitializedEvent(std::string adUnitId);
    void OnConsentStatusChangedEvent(engine::ads::ConsentStatus oldStatus,
                                     engine::ads::ConsentStatus newStatus, bool canCollectPersonalInfo);
    void OnConsentDialogLoadedEvent();
    void OnConsentDialogFailedEvent(std::string err);
    void OnConsentDialogShownEvent();
    void OnAdLoadedEvent(std::string adUnitId, float height);
    void OnAdFailedEvent(std::string adUnitId, std::string error);
    void OnInterstitialLoadedEvent(std::string adUnitId);
    void OnInterstitialFailedEvent(std::string adUnitId, std::string error);
    void OnInterstitialDismissedEvent(std::string adUnitId);
    void OnRewardedVideoLoadedEvent(std::string adUnitId);
    void OnRewardedVideoShownEvent(std::string adUnitId);
    void OnRewardedVideoReceivedRewardEvent(std::string adUnitId, std::string label, float amount);
    void OnRewardedVideoFailedEvent(std::string adUnitId, std::string error);
    void OnRewardedVideoFailedToPlayEvent(std::string adUnitId, std::string error);
    void OnRewardedVideoClosedEvent(std::string adUnitId);

    /// "Failed to ACTION ad unit UNIT", with ": ERROR" when there is an error text.
    static void AdFailed(const std::string& adUnitId, const std::string& action, const std::string& error);

    template <class B>
    static void Describe(B& b) {
        b.Field("levelSelection", &AdEventListener::levelSelection);
    }

private:
    engine::Sequence Load_RewardVideo();
    /// The day selection, or null (and one log line) where none is loaded.
    LevelSelectionScript* DaySelection(const char* event);
    void Subscribe();
    void Unsubscribe();

    bool subscribed_ = false;
};

}  // namespace game
