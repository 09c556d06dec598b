/*
 * Groups the ad SDK's notifications as separately typed events, so a listener subscribes to just
 * those it needs and receives their arguments already typed. The code that raises an event calls
 * Emit on its member, which runs that event's handlers in subscription order. Listeners usually
 * subscribe with their own address as owner, and that address is the key for dropping their
 * handlers together. AdEvent cannot be copied, so neither can this struct: share it by reference.
 */
#pragma once

#include <string>

#include "engine/kit/ads/AdEvent.h"
#include "engine/kit/ads/AdTypes.h"

namespace engine::ads {

/// The sixteen events the SDK delivers, always on the main thread, in the frame loop.
struct AdEvents {
    // The string repeats the member's name because Emit puts it in the log line when a handler
    // throws; rename both together.
    AdEvent<std::string> OnSdkInitializedEvent{"OnSdkInitializedEvent"};  ///< adUnitId
    /// old status, new status, can collect personal info
    AdEvent<ConsentStatus, ConsentStatus, bool> OnConsentStatusChangedEvent{"OnConsentStatusChangedEvent"};
    AdEvent<> OnConsentDialogLoadedEvent{"OnConsentDialogLoadedEvent"};
    AdEvent<std::string> OnConsentDialogFailedEvent{"OnConsentDialogFailedEvent"};  ///< error
    AdEvent<> OnConsentDialogShownEvent{"OnConsentDialogShownEvent"};
    AdEvent<std::string, float> OnAdLoadedEvent{"OnAdLoadedEvent"};        ///< banner unit, height (px)
    AdEvent<std::string, std::string> OnAdFailedEvent{"OnAdFailedEvent"};  ///< banner unit, error
    AdEvent<std::string> OnInterstitialLoadedEvent{"OnInterstitialLoadedEvent"};
    AdEvent<std::string, std::string> OnInterstitialFailedEvent{"OnInterstitialFailedEvent"};
    AdEvent<std::string> OnInterstitialDismissedEvent{"OnInterstitialDismissedEvent"};
    AdEvent<std::string> OnRewardedVideoLoadedEvent{"OnRewardedVideoLoadedEvent"};
    AdEvent<std::string> OnRewardedVideoShownEvent{"OnRewardedVideoShownEvent"};
    /// unit, reward label, amount
    AdEvent<std::string, std::string, float> OnRewardedVideoReceivedRewardEvent{
        "OnRewardedVideoReceivedRewardEvent"};
    AdEvent<std::string, std::string> OnRewardedVideoFailedEvent{"OnRewardedVideoFailedEvent"};
    AdEvent<std::string, std::string> OnRewardedVideoFailedToPlayEvent{"OnRewardedVideoFailedToPlayEvent"};
    AdEvent<std::string> OnRewardedVideoClosedEvent{"OnRewardedVideoClosedEvent"};

    /// Drops every handler of `owner` from all sixteen events.
    void UnsubscribeAll(const void* owner) {
        // The events have different template types, so they are listed by hand: a new event needs
        // its line here too, or a destroyed owner's handler would stay subscribed with a dangling
        // pointer. An event being delivered only blanks the entries now and erases them once its
        // outermost Emit ends.
        OnSdkInitializedEvent.Unsubscribe(owner);
        OnConsentStatusChangedEvent.Unsubscribe(owner);
        OnConsentDialogLoadedEvent.Unsubscribe(owner);
        OnConsentDialogFailedEvent.Unsubscribe(owner);
        OnConsentDialogShownEvent.Unsubscribe(owner);
        OnAdLoadedEvent.Unsubscribe(owner);
        OnAdFailedEvent.Unsubscribe(owner);
        OnInterstitialLoadedEvent.Unsubscribe(owner);
        OnInterstitialFailedEvent.Unsubscribe(owner);
        OnInterstitialDismissedEvent.Unsubscribe(owner);
        OnRewardedVideoLoadedEvent.Unsubscribe(owner);
        OnRewardedVideoShownEvent.Unsubscribe(owner);
        OnRewardedVideoReceivedRewardEvent.Unsubscribe(owner);
        OnRewardedVideoFailedEvent.Unsubscribe(owner);
        OnRewardedVideoFailedToPlayEvent.Unsubscribe(owner);
        OnRewardedVideoClosedEvent.Unsubscribe(owner);
    }
};

}  // namespace engine::ads
