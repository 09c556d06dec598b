// Banners, interstitials and rewarded videos of the simulated network.
#include "engine/core/Log.h"
#include "engine/kit/ads/AdSdk.h"

namespace engine::ads {

// The entry exists from this call on, but the banner is neither drawn nor touchable until its load
// timer sets loaded.
void AdSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    if (!Accepts(AdKind::Banner, unit, "banner creation")) return;
    if (banners_.contains(unit)) {
        Debug("Ad SDK: banner " + unit + " already exists");
        return;
    }
    Banner& banner = banners_[unit];
    banner.position = position;
    // Tells this banner from an earlier one of the same unit. If the unit is destroyed and created
    // again during loading, the first timer finds a different serial and leaves the new banner
    // alone.
    banner.serial = ++nextSerial_;
    Send({.kind = AdKind::Banner, .adUnitId = unit});
    // The outcome is drawn now, before the delay, so the generator is used in the order of the
    // calls and not in the order in which loads finish.
    const bool filled = Roll(settings_.fillRate);
    Schedule(Draw(settings_.loadDelay), [this, unit, serial = banner.serial, filled] {
        auto it = banners_.find(unit);
        if (it == banners_.end() || it->second.serial != serial) return;  // destroyed meanwhile
        if (filled) {
            it->second.loaded = true;
            events_.OnAdLoadedEvent.Emit(unit, settings_.bannerSize.y);
        } else {
            // The unfilled banner stays in banners_ with loaded false, so CreateBanner() ignores
            // this unit until DestroyBanner() has removed it.
            events_.OnAdFailedEvent.Emit(unit, settings_.noFillText);
        }
    });
}

// Only clears the hidden flag. A banner still loading appears once its load is filled, and one
// hidden during loading still sends its loaded event but stays out of sight.
void AdSdk::ShowBanner(const std::string& unit) {
    if (!Accepts(AdKind::Banner, unit, "banner show")) return;
    if (auto it = banners_.find(unit); it != banners_.end())
        it->second.hidden = false;
    else
        Debug("Ad SDK: no banner " + unit + " to show");
}

void AdSdk::HideBanner(const std::string& unit) {
    if (!Accepts(AdKind::Banner, unit, "banner hide")) return;
    if (auto it = banners_.find(unit); it != banners_.end())
        it->second.hidden = true;
    else
        Debug("Ad SDK: no banner " + unit + " to hide");
}

void AdSdk::DestroyBanner(const std::string& unit) {
    if (!Accepts(AdKind::Banner, unit, "banner destruction")) return;
    // A load timer still queued needs no cancelling: it finds no entry, or one with another
    // serial, and returns.
    if (banners_.erase(unit) == 0) Debug("Ad SDK: no banner " + unit + " to destroy");
}

void AdSdk::RequestInterstitial(const std::string& unit, const std::string& keywords,
                                const std::string& userDataKeywords) {
    if (!Accepts(AdKind::Interstitial, unit, "interstitial request")) return;
    // Creates an Idle slot on the first request. The reference stays valid below because inserting
    // into a std::map does not move its elements.
    Slot& slot = interstitials_[unit];
    // One load per unit at a time: a loaded interstitial must be shown before another can be
    // requested.
    if (slot.stage != Stage::Idle) {
        Debug("Ad SDK: interstitial " + unit + " is already loading or loaded");
        return;
    }
    slot.stage = Stage::Loading;
    slot.serial = ++nextSerial_;
    Send({.kind = AdKind::Interstitial,
          .adUnitId = unit,
          .keywords = keywords,
          .userDataKeywords = userDataKeywords});
    const bool filled = Roll(settings_.fillRate);
    Schedule(Draw(settings_.loadDelay), [this, unit, serial = slot.serial, filled] {
        Slot& s = interstitials_[unit];
        if (s.serial != serial || s.stage != Stage::Loading) return;
        // The stage changes before the event goes out, so a loaded handler can show the advert at
        // once and a failed handler can request again.
        s.stage = filled ? Stage::Ready : Stage::Idle;
        if (filled)
            events_.OnInterstitialLoadedEvent.Emit(unit);
        else
            events_.OnInterstitialFailedEvent.Emit(unit, settings_.noFillText);
    });
}

bool AdSdk::IsInterstitialReady(const std::string& unit) const {
    auto it = interstitials_.find(unit);
    return it != interstitials_.end() && it->second.stage == Stage::Ready;
}

void AdSdk::ShowInterstitial(const std::string& unit) {
    if (!Accepts(AdKind::Interstitial, unit, "interstitial show")) return;
    if (!IsInterstitialReady(unit) || overlay_.shown()) {
        Debug("Ad SDK: no interstitial ready to show for " + unit);
        return;
    }
    // Showing uses the interstitial up, so the next one needs a new request.
    interstitials_[unit].stage = Stage::Idle;
    OpenFullScreen(FullScreenAd::Kind::Interstitial, unit);
    if (settings_.viewer == AdViewer::Simulated) {
        // The serial ties the timer to this showing. If the advert was closed sooner and another
        // one is open by then, the numbers differ and the new advert stays. Without a simulated
        // viewer it stays open until the close button or CloseFullScreen().
        Schedule(settings_.interstitialSeconds, [this, serial = overlaySerial_] {
            if (serial == overlaySerial_) CloseFullScreen();
        });
    }
}

// Follows the same stages as RequestInterstitial(), with its own slots in videos_: Idle, Loading,
// then Ready or back to Idle.
void AdSdk::RequestRewardedVideo(const std::string& unit, const RewardedVideoOptions& options) {
    if (!Accepts(AdKind::RewardedVideo, unit, "rewarded video request")) return;
    Slot& slot = videos_[unit];
    if (slot.stage != Stage::Idle) {
        Debug("Ad SDK: rewarded video " + unit + " is already loading or loaded");
        return;
    }
    slot.stage = Stage::Loading;
    slot.serial = ++nextSerial_;
    // hasLocation is kept beside location because a missing location is stored as a default
    // GeoLocation, which alone could not be told from a given one.
    AdRequest request{.kind = AdKind::RewardedVideo,
                      .adUnitId = unit,
                      .keywords = options.keywords,
                      .userDataKeywords = options.userDataKeywords,
                      .mediationSettings = options.mediationSettings,
                      .hasLocation = options.location.has_value(),
                      .location = options.location.value_or(GeoLocation{}),
                      .customerId = options.customerId};
    Send(std::move(request));
    const bool filled = Roll(settings_.fillRate);
    Schedule(Draw(settings_.loadDelay), [this, unit, serial = slot.serial, filled] {
        Slot& s = videos_[unit];
        if (s.serial != serial || s.stage != Stage::Loading) return;
        s.stage = filled ? Stage::Ready : Stage::Idle;
        if (filled)
            events_.OnRewardedVideoLoadedEvent.Emit(unit);
        else
            events_.OnRewardedVideoFailedEvent.Emit(unit, settings_.noFillText);
    });
}

bool AdSdk::HasRewardedVideo(const std::string& unit) const {
    auto it = videos_.find(unit);
    return it != videos_.end() && it->second.stage == Stage::Ready;
}

void AdSdk::ShowRewardedVideo(const std::string& unit, const std::string& customData) {
    if (!Accepts(AdKind::RewardedVideo, unit, "rewarded video show")) return;
    if (!HasRewardedVideo(unit) || overlay_.shown()) {
        Debug("Ad SDK: no rewarded video ready to show for " + unit);
        return;
    }
    videos_[unit].stage = Stage::Idle;  // a shown video is used up
    // On a playback failure the loaded video is already spent, but no overlay opens and no shown,
    // reward or closed event follows.
    if (Roll(settings_.playFailureRate)) {
        Schedule(0.0, [this, unit] {
            events_.OnRewardedVideoFailedToPlayEvent.Emit(unit, settings_.playFailureText);
        });
        return;
    }
    OpenFullScreen(FullScreenAd::Kind::RewardedVideo, unit);
    // Must come after OpenFullScreen(), which replaces overlay_ with an empty one. videoEnds_ is
    // what LayOut() counts down to from the next frame on.
    overlay_.customData = customData;
    videoEnds_ = clock_ + settings_.videoSeconds;
    overlay_.secondsLeft = settings_.videoSeconds;
    Schedule(0.0, [this, unit] { events_.OnRewardedVideoShownEvent.Emit(unit); });
    const uint64_t serial = overlaySerial_;
    // With closeEarlyAfter 20 and videoSeconds 15, min() makes both timers due at 15. The close
    // has the lower seq and fires first, the serial changes, and the reward timer below finds a
    // mismatch.
    if (settings_.viewer == AdViewer::Simulated && settings_.videoChoice == VideoChoice::CloseEarly) {
        // Scheduled before the reward so a close at the very end still comes first.
        Schedule(std::min(settings_.closeEarlyAfter, settings_.videoSeconds), [this, serial] {
            if (serial == overlaySerial_) CloseFullScreen();
        });
    }
    // Queued for a real player as well, who earns the reward by leaving the video open to its end;
    // the overlay then stays until it is closed.
    Schedule(settings_.videoSeconds, [this, unit, serial] {
        if (serial != overlaySerial_) return;  // closed before the end: no reward
        overlay_.rewardEarned = true;
        overlay_.secondsLeft = 0.0f;
        events_.OnRewardedVideoReceivedRewardEvent.Emit(unit, settings_.rewardLabel, settings_.rewardAmount);
        if (settings_.viewer == AdViewer::Simulated) CloseFullScreen();
    });
}

// The observer is called last, so it receives an overlay that already has its kind, unit and
// button rectangles.
void AdSdk::OpenFullScreen(FullScreenAd::Kind kind, const std::string& unit) {
    overlay_ = {};
    overlay_.kind = kind;
    overlay_.adUnitId = unit;
    ++overlaySerial_;
    LayOut();
    if (fullScreenObserver_) fullScreenObserver_(overlay_);
}

// The serial moves on closing as well as on opening, so timers of a closed advert are stale even
// when nothing else has opened.
void AdSdk::EndFullScreen() {
    overlay_ = {};
    ++overlaySerial_;
}

void AdSdk::CloseFullScreen() {
    // A copy, because EndFullScreen() clears overlay_ while the unit is still needed for the
    // event.
    const FullScreenAd closed = overlay_;
    switch (closed.kind) {
        case FullScreenAd::Kind::None:
            return;
        case FullScreenAd::Kind::ConsentDialog:
            // Closing the dialog counts as a refusal; AnswerConsentDialog() ends the overlay
            // itself.
            AnswerConsentDialog(false);
            return;
        case FullScreenAd::Kind::Interstitial:
            EndFullScreen();
            Schedule(0.0,
                     [this, unit = closed.adUnitId] { events_.OnInterstitialDismissedEvent.Emit(unit); });
            return;
        case FullScreenAd::Kind::RewardedVideo:
            EndFullScreen();
            // When the reward timer closes the video, this event is queued during timer delivery
            // and so arrives a frame after the reward.
            Schedule(0.0, [this, unit = closed.adUnitId] { events_.OnRewardedVideoClosedEvent.Emit(unit); });
            return;
    }
}

}  // namespace engine::ads
