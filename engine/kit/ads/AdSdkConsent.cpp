// Consent state and the consent dialog of the simulated network.
#include "engine/core/Log.h"
#include "engine/kit/ads/AdSdk.h"

namespace engine::ads {

// An Undetermined applicability is treated like Yes here: with the status still Unknown the result
// is false.
bool AdSdk::CanCollectPersonalInfo() const {
    if (consentStatus_ == ConsentStatus::Consented) return true;
    // Without consent rules only an explicit refusal stops collection.
    return settings_.gdprApplicable == Applicability::No && consentStatus_ != ConsentStatus::Denied &&
           consentStatus_ != ConsentStatus::DoNotTrack;
}

// Turns false after either answer, because the status is then no longer Unknown.
bool AdSdk::ShouldShowConsentDialog() const {
    return settings_.gdprApplicable == Applicability::Yes && consentStatus_ == ConsentStatus::Unknown;
}

// Needs an initialised SDK but no registered unit, so it checks config_ itself instead of calling
// Accepts().
void AdSdk::LoadConsentDialog() {
    if (!config_) {
        Log::Warning("Ad SDK: not initialised; consent dialog not loaded");
        return;
    }
    if (consentDialog_ != DialogStage::Idle) {
        Debug("Ad SDK: consent dialog already loading or loaded");
        return;
    }
    consentDialog_ = DialogStage::Loading;
    Schedule(Draw(settings_.consentDialogDelay), [this] {
        if (consentDialog_ != DialogStage::Loading) return;
        // Read when the timer fires, so a Configure() during loading still decides the outcome.
        // The stage is set before each event, which lets a handler load again or show the dialog
        // directly.
        if (!settings_.consentDialogFailure.empty()) {
            consentDialog_ = DialogStage::Idle;
            events_.OnConsentDialogFailedEvent.Emit(settings_.consentDialogFailure);
            return;
        }
        consentDialog_ = DialogStage::Ready;
        events_.OnConsentDialogLoadedEvent.Emit();
    });
}

void AdSdk::ShowConsentDialog() {
    if (consentDialog_ != DialogStage::Ready || overlay_.shown()) {
        Debug("Ad SDK: no consent dialog ready to show");
        return;
    }
    // Showing uses the dialog up; it has to be loaded again before the next showing.
    consentDialog_ = DialogStage::Idle;
    OpenFullScreen(FullScreenAd::Kind::ConsentDialog, config_ ? config_->adUnitId : std::string());
    Schedule(0.0, [this] { events_.OnConsentDialogShownEvent.Emit(); });
    if (settings_.consentAnswer) {
        // Queued after the shown event, so even with a delay of 0 the answer comes second. If the
        // player answers first, overlaySerial_ has moved on and the callback does nothing.
        Schedule(settings_.consentAnswerAfter,
                 [this, serial = overlaySerial_, accept = *settings_.consentAnswer] {
                     if (serial == overlaySerial_) AnswerConsentDialog(accept);
                 });
    }
}

void AdSdk::AnswerConsentDialog(bool accept) {
    if (overlay_.kind != FullScreenAd::Kind::ConsentDialog) return;
    EndFullScreen();
    const ConsentStatus old = consentStatus_;
    consentStatus_ = accept ? ConsentStatus::Consented : ConsentStatus::Denied;
    // Repeating the earlier answer closes the dialog but reports no change.
    if (old == consentStatus_) return;
    Schedule(0.0, [this, old, now = consentStatus_] {
        events_.OnConsentStatusChangedEvent.Emit(old, now, CanCollectPersonalInfo());
    });
}

}  // namespace engine::ads
