/*
 * Turns the advertising SDK's events into the game's reactions while the component is enabled.
 * Enabling subscribes one handler per event, after making sure an AdManager is in charge;
 * disabling or destroying removes them again, with one flag keeping the two in step. Handlers send
 * new requests through AdManager's static calls, pass rewarded-video news to the day selection
 * when there is one, and otherwise just log. A reward or a rewarded-video failure also starts a
 * short timed sequence that asks for the next video.
 */
#include "game/ads/AdEventListener.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"
#include "engine/kit/ads/AdsModule.h"
#include "game/ads/AdManager.h"
#include "game/frontend/LevelSelectionScript.h"

namespace game {
namespace {

// Seconds between a reward or failure and the next request, so that a unit which keeps failing is
// not asked again at once.
constexpr float kRewardedVideoRetry = 2.0f;

// Shortest text that reads back as the same float: 1 gives "1", 1.5 gives "1.5".
std::string Amount(float amount) {
    // The shortest form of a float takes far fewer than 32 characters, so the "?" below is only a
    // fallback.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount);
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

void AdEventListener::OnEnable() {
    Subscribe();
}
void AdEventListener::OnDisable() {
    Unsubscribe();
}
// Disabling may already have unsubscribed; the flag then makes this second call do nothing.
void AdEventListener::OnDestroy() {
    Unsubscribe();
}

// The SDK's events hold this component's address from here on, so each successful Subscribe must
// be matched by an Unsubscribe before the component goes away.
void AdEventListener::Subscribe() {
    // A repeated call must not register the handlers twice, or one reward would be granted and
    // logged twice.
    if (subscribed_) return;
    subscribed_ = true;
    AdManager::InCharge(world());  // the SDK starts with the first listener, if no scene started it
    engine::ads::AdEvents& e = engine::InstallAds(world()).events();
    e.OnSdkInitializedEvent.Subscribe(this, &AdEventListener::OnSdkInitializedEvent);
    e.OnConsentStatusChangedEvent.Subscribe(this, &AdEventListener::OnConsentStatusChangedEvent);
    e.OnConsentDialogLoadedEvent.Subscribe(this, &AdEventListener::OnConsentDialogLoadedEvent);
    e.OnConsentDialogFailedEvent.Subscribe(this, &AdEventListener::OnConsentDialogFailedEvent);
    e.OnConsentDialogShownEvent.Subscribe(this, &AdEventListener::OnConsentDialogShownEvent);
    e.OnAdLoadedEvent.Subscribe(this, &AdEventListener::OnAdLoadedEvent);
    e.OnAdFailedEvent.Subscribe(this, &AdEventListener::OnAdFailedEvent);
    e.OnInterstitialLoadedEvent.Subscribe(this, &AdEventListener::OnInterstitialLoadedEvent);
    e.OnInterstitialFailedEvent.Subscribe(this, &AdEventListener::OnInterstitialFailedEvent);
    e.OnInterstitialDismissedEvent.Subscribe(this, &AdEventListener::OnInterstitialDismissedEvent);
    e.OnRewardedVideoLoadedEvent.Subscribe(this, &AdEventListener::OnRewardedVideoLoadedEvent);
    e.OnRewardedVideoShownEvent.Subscribe(this, &AdEventListener::OnRewardedVideoShownEvent);
    e.OnRewardedVideoReceivedRewardEvent.Subscribe(this,
                                                   &AdEventListener::OnRewardedVideoReceivedRewardEvent);
    e.OnRewardedVideoFailedEvent.Subscribe(this, &AdEventListener::OnRewardedVideoFailedEvent);
    e.OnRewardedVideoFailedToPlayEvent.Subscribe(this, &AdEventListener::OnRewardedVideoFailedToPlayEvent);
    e.OnRewardedVideoClosedEvent.Subscribe(this, &AdEventListener::OnRewardedVideoClosedEvent);
}

// Removes all sixteen subscriptions at once by owner, so a new event added to Subscribe needs no
// matching line here.
void AdEventListener::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    // Looks the SDK up with Get and not InstallAds: during shutdown it may be gone, and leaving
    // must not bring a new one into being.
    if (engine::ads::AdSdk* sdk = world().Get<engine::ads::AdSdk>()) sdk->events().UnsubscribeAll(this);
}

// Callers test the result for null but carry on either way, so logging and the next video request
// also happen in scenes without a day selection.
LevelSelectionScript* AdEventListener::DaySelection(const char* event) {
    LevelSelectionScript* screen = levelSelection.get();
    if (!screen) engine::Log::Info(std::string(event) + ": no day selection here; ignored");
    return screen;
}

// For example, action "load banner", unit "U1" and error "no fill" give "Failed to load banner ad
// unit U1: no fill"; without an error text the line ends after U1.
void AdEventListener::AdFailed(const std::string& adUnitId, const std::string& action,
                               const std::string& error) {
    std::string line = "Failed to " + action + " ad unit " + adUnitId;
    if (!error.empty()) line += ": " + error;
    engine::Log::Info(line);
}

// Runs as a sequence so that the wait does not hold up the frame. After the wait,
// Load_RewardedVideo itself checks whether adverts are on and whether a video is already there, so
// a needless wake-up sends no request. A request that fails raises the failure event, which starts
// this sequence again; the retries have no upper count here.
engine::Sequence AdEventListener::Load_RewardVideo() {
    co_await engine::Wait{kRewardedVideoRetry};
    AdManager::Load_RewardedVideo(world());
}

// The consent state is dealt with first, then the banner is made and the menu interstitial
// requested. No rewarded video is requested at this point; this class asks for one only after a
// reward or a failure.
void AdEventListener::OnSdkInitializedEvent(std::string /*adUnitId*/) {
    AdManager::SdkInitialized(world());
    AdManager::CreateBanner(world());
    AdManager::Load_Interstitial(world(), AdManager::interstitial_MM);
}

void AdEventListener::OnConsentStatusChangedEvent(engine::ads::ConsentStatus oldStatus,
                                                  engine::ads::ConsentStatus newStatus,
                                                  bool canCollectPersonalInfo) {
    engine::Log::Info(std::string("OnConsetStatusChangedEvent: old=") + engine::ads::ToString(oldStatus) +
                      " new=" + engine::ads::ToString(newStatus) +
                      " personalInfoOk=" + (canCollectPersonalInfo ? "True" : "False"));
}

// Second half of the consent flow: SdkInitialized asks for the dialog to be loaded, and only this
// event shows it, since showing needs a loaded dialog.
void AdEventListener::OnConsentDialogLoadedEvent() {
    AdManager::ShowGDPR_Dialog(world());
}

void AdEventListener::OnConsentDialogFailedEvent(std::string err) {
    engine::Log::Info("OnConsentDialogFailedEvent: " + err);
}

void AdEventListener::OnConsentDialogShownEvent() {
    engine::Log::Info("OnConsentDialogShownEvent: dialog shown");
}

void AdEventListener::OnAdLoadedEvent(std::string /*adUnitId*/, float /*height*/) {}

void AdEventListener::OnAdFailedEvent(std::string adUnitId, std::string error) {
    AdFailed(adUnitId, "load banner", error);
}

void AdEventListener::OnInterstitialLoadedEvent(std::string /*adUnitId*/) {}

void AdEventListener::OnInterstitialFailedEvent(std::string adUnitId, std::string error) {
    AdFailed(adUnitId, "load interstitial", error);
}

void AdEventListener::OnInterstitialDismissedEvent(std::string /*adUnitId*/) {}

void AdEventListener::OnRewardedVideoLoadedEvent(std::string adUnitId) {
    if (LevelSelectionScript* screen = DaySelection("OnRewardedVideoLoadedEvent"))
        screen->RewardedVideoLoaded();
    engine::Log::Info("OnRewardedVideoLoadedEvent: " + adUnitId);
}

void AdEventListener::OnRewardedVideoShownEvent(std::string adUnitId) {
    if (LevelSelectionScript* screen = DaySelection("OnRewardedVideoShownEvent"))
        screen->RewardedVideoShown();
    engine::Log::Info("OnRewardedVideoShownEvent: " + adUnitId);
}

// The amount and label are only logged; the day selection is told that a reward was earned, not
// how much. An amount of 1.5 is logged as "amount:1.5".
void AdEventListener::OnRewardedVideoReceivedRewardEvent(std::string adUnitId, std::string label,
                                                         float amount) {
    if (LevelSelectionScript* screen = DaySelection("OnRewardedVideoReceivedRewardEvent"))
        screen->RewardGranted();
    // The video just watched is used up, so the next one is requested for a later offer.
    StartSequence(Load_RewardVideo());
    engine::Log::Info("OnRewardedVideoReceivedRewardEvent for ad unit id " + adUnitId + " currency:" + label +
                      " amount:" + Amount(amount));
}

void AdEventListener::OnRewardedVideoFailedEvent(std::string adUnitId, std::string error) {
    if (LevelSelectionScript* screen = DaySelection("OnRewardedVideoFailedEvent"))
        screen->RewardedVideoFailed();
    StartSequence(Load_RewardVideo());
    AdFailed(adUnitId, "load rewarded video", error);
}

// Handled like a failed load: the day selection gets the same call and a new video is requested
// after the wait. Only the logged action differs.
void AdEventListener::OnRewardedVideoFailedToPlayEvent(std::string adUnitId, std::string error) {
    if (LevelSelectionScript* screen = DaySelection("OnRewardedVideoFailedToPlayEvent"))
        screen->RewardedVideoFailed();
    StartSequence(Load_RewardVideo());
    AdFailed(adUnitId, "Play rewarded video", error);
}

// Closing changes nothing in the game; the reward and failure handlers have already taken care of
// the day selection and the next request.
void AdEventListener::OnRewardedVideoClosedEvent(std::string adUnitId) {
    engine::Log::Info("OnRewardedVideoClosedEvent: " + adUnitId);
}

}  // namespace game
