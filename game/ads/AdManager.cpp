/*
 * Routes the game's advert calls to the SDK through one AdManager that stays in charge across
 * scene loads. Static calls go through Network, which makes sure that instance exists and hands
 * back the SDK only once its initialisation has been called. The ad unit names are shared statics
 * filled by Apply, and each instance copies them into its own lists when it is constructed, so
 * Apply has to come first. Whether the banner should be hidden is remembered on the instance,
 * which lets a hide asked for early still count when the banner is made.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"
#include "engine/kit/ads/AdsModule.h"
#include "game/foundation/GameSettings.h"

namespace game {
namespace {

// Sent with every rewarded-video request.
constexpr engine::ads::GeoLocation kRewardedVideoLocation{37.7833, 122.4167};
constexpr const char* kCustomerId = "customer101";

const char* Flag(bool value) {
    return value ? "True" : "False";
}

// The started SDK of the world, with an instance in charge to speak for the game; null while adverts
// are off (no ad units in the settings), so every call then quietly does nothing.
engine::ads::AdSdk* Network(engine::World& world) {
    // Has to come before the check below: making the instance also starts the SDK, so the very
    // first advert call can already go through.
    AdManager::InCharge(world);
    engine::ads::AdSdk& sdk = engine::InstallAds(world);
    // Tells whether initialisation was called, not whether it has finished. An instance from a
    // scene whose OnStart has not yet run still gives null here, and the call is dropped.
    return sdk.initializeCalled() ? &sdk : nullptr;
}

}  // namespace

// Changes the shared names only. An AdManager that already exists keeps the unit lists it copied
// at construction, so settings applied after that do not reach its registration.
void AdManager::Apply(const GameSettings& settings) {
    bannerAd_Id = settings.adUnits.banner;
    interstitial_MM = settings.adUnits.menuInterstitial;
    interstitial_GO = settings.adUnits.gameplayInterstitial;
    RewardedVideo_ID = settings.adUnits.rewardedVideo;
    rewardedVideoKeywords = settings.adUnits.rewardedVideoKeywords;
}

// Unlike InCharge this never makes an instance, so callers must be ready for null.
AdManager* AdManager::instance() {
    return inCharge_.get();
}

// The instance made here gets its OnStart later as well. That second start is harmless: it finds
// the SDK initialised and returns, or finds no units and stays silent because offLogged_ is set.
AdManager& AdManager::InCharge(engine::World& world) {
    if (AdManager* current = inCharge_.get()) return *current;
    engine::SceneObject& holder = world.CreateObject("AdManager");
    // Without this the next scene load would take the instance away, and the remembered banner
    // state with it.
    world.KeepAcrossLoads(holder);
    AdManager& made = holder.AddComponent<AdManager>();
    // Made by a call that is about to reach the network: started at once, not before its first frame.
    made.StartNetwork();
    return made;
}

// The first instance created wins. A later one, such as the copy in a scene loaded again, removes
// only itself, because its object may carry other components; its unit lists are never registered.
void AdManager::OnCreate() {
    if (inCharge_ && inCharge_.get() != this) {
        world().Destroy(*this);  // its object stays
        return;
    }
    inCharge_ = this;  // the scene marks its object to be kept across loads
}

void AdManager::OnStart() {
    // Keeps an instance that is not in charge from starting the SDK with its own unit lists.
    if (inCharge_.get() == this) StartNetwork();
}

void AdManager::StartNetwork() {
    engine::ads::AdSdk& sdk = engine::InstallAds(world());
    if (sdk.initializeCalled()) return;
    // The first banner unit decides for all adverts, because the SDK is initialised with it. If it
    // is empty, interstitials and rewarded videos stay off too, even when their units are set.
    if (_bannerAdUnits.empty() || _bannerAdUnits.front().empty()) {
        if (!offLogged_) engine::Log::Info("Adverts are off: the settings name no ad units");
        offLogged_ = true;
        return;
    }
    // Initialisation comes before the three registrations, and the initializeCalled check above
    // keeps the whole block to one run per SDK.
    sdk.Initialize({.adUnitId = _bannerAdUnits.front(),
                    .mediatedNetworks = {},
                    .allowLegitimateInterest = false,
                    .logLevel = engine::ads::SdkLogLevel::Debug});
    sdk.RegisterBannerUnits(_bannerAdUnits);
    sdk.RegisterInterstitialUnits(_interstitialAdUnits);
    sdk.RegisterRewardedVideoUnits(_rewardedVideoAdUnits);
}

void AdManager::CreateBanner(engine::World& world) {
    engine::ads::AdSdk* sdk = Network(world);
    if (!sdk) return;
    sdk->CreateBanner(bannerAd_Id, engine::ads::BannerPosition::TopLeft);
    // Example: a day hides the banner before it exists, the SDK then becomes ready and the banner
    // is created; the flag is still true, so it is hidden straight away.
    if (InCharge(world).bannerHidden_) sdk->HideBanner(bannerAd_Id);
}

void AdManager::ShowBanner(engine::World& world) {
    // Recorded before the SDK is asked for, so the wish is kept even when Network gives null.
    // HideBanner does the same.
    InCharge(world).bannerHidden_ = false;
    if (engine::ads::AdSdk* sdk = Network(world)) sdk->ShowBanner(bannerAd_Id);
}

void AdManager::HideBanner(engine::World& world) {
    InCharge(world).bannerHidden_ = true;
    if (engine::ads::AdSdk* sdk = Network(world)) sdk->HideBanner(bannerAd_Id);
}

// Leaves bannerHidden_ as it is, so a banner created again follows the last show or hide.
void AdManager::DestroyBanner(engine::World& world) {
    if (engine::ads::AdSdk* sdk = Network(world)) sdk->DestroyBanner(bannerAd_Id);
}

void AdManager::Load_Interstitial(engine::World& world, const std::string& adUnit) {
    if (engine::ads::AdSdk* sdk = Network(world)) sdk->RequestInterstitial(adUnit, "", "");
}

void AdManager::Show_Interstitial(engine::World& world, const std::string& adUnit) {
    if (engine::ads::AdSdk* sdk = Network(world)) sdk->ShowInterstitial(adUnit);
}

void AdManager::Load_RewardedVideo(engine::World& world) {
    engine::ads::AdSdk* sdk = Network(world);
    if (!sdk || IsLoaded_RewardedVideo(world)) return;
    sdk->RequestRewardedVideo(RewardedVideo_ID, {.mediationSettings = {},
                                                 .keywords = rewardedVideoKeywords,
                                                 .userDataKeywords = {},
                                                 .location = kRewardedVideoLocation,
                                                 .customerId = kCustomerId});
}

void AdManager::Show_RewardedVideo(engine::World& world) {
    if (engine::ads::AdSdk* sdk = Network(world)) sdk->ShowRewardedVideo(RewardedVideo_ID);
}

// False means either that no video is ready or that adverts are off; callers cannot tell the two
// apart.
bool AdManager::IsLoaded_RewardedVideo(engine::World& world) {
    const engine::ads::AdSdk* sdk = Network(world);
    return sdk && sdk->HasRewardedVideo(RewardedVideo_ID);
}

void AdManager::SdkInitialized(engine::World& world) {
    engine::ads::AdSdk* sdk = Network(world);
    if (!sdk) return;
    engine::Log::Info(std::string("_canCollectPersonalInfo: ") + Flag(sdk->CanCollectPersonalInfo()));
    engine::Log::Info(std::string("_currentConsentStatus: ") +
                      engine::ads::ToString(sdk->CurrentConsentStatus()));
    engine::Log::Info(std::string("_shouldShowConsentDialog: ") + Flag(sdk->ShouldShowConsentDialog()));
    engine::Log::Info(std::string("_isGdprApplicable: ") + engine::ads::ToString(sdk->IsGdprApplicable()));
    // Only starts the loading. The dialog appears later, when the listener receives the loaded
    // event and calls ShowGDPR_Dialog.
    if (sdk->ShouldShowConsentDialog()) LoadGDPR_Dialog(world);
}

void AdManager::LoadGDPR_Dialog(engine::World& world) {
    if (engine::ads::AdSdk* sdk = Network(world)) sdk->LoadConsentDialog();
}

void AdManager::ShowGDPR_Dialog(engine::World& world) {
    if (engine::ads::AdSdk* sdk = Network(world)) sdk->ShowConsentDialog();
}

}  // namespace game
