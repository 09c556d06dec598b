// The game's advertising: the manager in charge, the event listener and the test panel, on the
// simulated network.
#include "AdFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdEventListener.h"
#include "game/ads/AdTestPanel.h"

namespace game::test {
namespace {

using engine::Log;
using engine::ads::AdKind;

// Each test starts with the ad units applied and the simulated network installed, but with no
// listener and no manager. A test can therefore change the network's settings, or the game's,
// before anything starts.
class Ads : public AdFixture {
protected:
    /// A listener in the scene, which starts the network with a manager in charge.
    AdEventListener& Listener() {
        // Made on the first call only. Later calls return the same listener, so the events are
        // never subscribed twice by accident.
        if (!listener) listener = &Make("Ads").AddComponent<AdEventListener>();
        return *listener;
    }
    AdEventListener* listener = nullptr;
};

// The run of 0.02 s is far shorter than the 0.5 s the network needs to become ready, so what is
// checked here is the configuration and the registrations handed over at the start, not anything
// that follows readiness.
TEST_F(Ads, TheManagerInChargeStartsTheNetworkWithTheBannerUnitAndRegistersEveryUnit) {
    engine::SceneObject& holder = Make("AdManager");
    AdManager& manager = holder.AddComponent<AdManager>();
    // Added while the first is already in charge. The first must keep its place at once, before a
    // frame has run; the second has gone once a frame has passed.
    AdManager& second = Make("Other").AddComponent<AdManager>();
    EXPECT_EQ(AdManager::instance(), &manager);
    Run(0.02f);
    EXPECT_EQ(holder.world().FindComponents<AdManager>().size(), 1u);  // the second removed itself
    EXPECT_NE(world.Find("Other"), nullptr);                           // its object stays
    (void)second;
    ASSERT_TRUE(sdk->configuration());
    EXPECT_EQ(sdk->configuration()->adUnitId, kBannerUnit);
    EXPECT_TRUE(sdk->configuration()->mediatedNetworks.empty());
    EXPECT_FALSE(sdk->configuration()->allowLegitimateInterest);
    EXPECT_EQ(sdk->configuration()->logLevel, engine::ads::SdkLogLevel::Debug);
    EXPECT_TRUE(sdk->IsRegistered(AdKind::Banner, kBannerUnit));
    EXPECT_TRUE(sdk->IsRegistered(AdKind::Interstitial, kMenuUnit));
    EXPECT_TRUE(sdk->IsRegistered(AdKind::Interstitial, kPlayUnit));
    EXPECT_TRUE(sdk->IsRegistered(AdKind::RewardedVideo, kVideoUnit));
    // Registration goes by kind as well as by unit: the menu unit is known as an interstitial, and
    // asking for it as a banner must fail.
    EXPECT_FALSE(sdk->IsRegistered(AdKind::Banner, kMenuUnit));
}

TEST_F(Ads, ACallWithNoManagerInChargeMakesOneThatOutlivesTheScene) {
    ASSERT_EQ(AdManager::instance(), nullptr);
    // Any of the manager's static calls would do. The world is passed in so that a manager can be
    // made there when none exists.
    AdManager::HideBanner(world);
    AdManager* made = AdManager::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(world.IsKeptAcrossLoads(made->object()));
    // Clearing the scene and running a frame would remove an ordinary object. The same pointer
    // afterwards shows that the manager was kept and not replaced by a new one.
    world.ClearScene();
    Run(0.02f);
    EXPECT_EQ(AdManager::instance(), made);
    EXPECT_TRUE(sdk->initializeCalled());
}

TEST_F(Ads, WhenTheNetworkIsReadyTheConsentIsLoggedTheBannerMadeTopLeftAndTheMenuInterstitialAsked) {
    Listener();
    // 0.6 s is past the 0.5 s start but short of the 1 s a load takes, so the first requests have
    // been sent and none is filled yet.
    Run(0.6f);
    ASSERT_TRUE(sdk->ready());
    const std::vector<std::string> consent{"_canCollectPersonalInfo: False", "_currentConsentStatus: Unknown",
                                           "_shouldShowConsentDialog: False", "_isGdprApplicable: "};
    auto first = std::find(Log::Lines().begin(), Log::Lines().end(), consent[0]);
    ASSERT_NE(first, Log::Lines().end());
    // The four lines must stand directly one after another, in this order. The last has nothing
    // after its colon while it is unknown whether GDPR applies; the consent dialog test sets that
    // to Yes and expects True.
    for (size_t i = 0; i < consent.size(); ++i) EXPECT_EQ(*(first + static_cast<long>(i)), consent[i]);
    ASSERT_EQ(sdk->banners().size(), 1u);
    EXPECT_EQ(sdk->banners()[0].position, engine::ads::BannerPosition::TopLeft);
    ASSERT_EQ(Requests(AdKind::Interstitial), 1);
    EXPECT_EQ(sdk->requests().back().adUnitId, kMenuUnit);
    EXPECT_TRUE(sdk->requests().back().keywords.empty());
    EXPECT_EQ(Requests(AdKind::RewardedVideo), 0);  // no video is asked for here
}

TEST_F(Ads, ABannerHiddenBeforeTheNetworkIsReadyIsMadeHiddenAndShownOnlyWhenAsked) {
    Listener();
    // No banner exists yet, so the wish to hide it has to be remembered until the network is ready
    // at 0.5 s and the banner is made.
    AdManager::HideBanner(world);  // a day started before the network answered
    Run(0.6f);
    ASSERT_TRUE(sdk->ready());
    ASSERT_EQ(sdk->banners().size(), 1u);
    EXPECT_TRUE(sdk->banners()[0].hidden);
    AdManager::ShowBanner(world);
    EXPECT_FALSE(sdk->banners()[0].hidden);
}

TEST_F(Ads, AConsentDialogTheNetworkAsksForIsLoadedShownAndItsAnswerLogged) {
    engine::ads::AdSettings s = sdk->settings();
    s.gdprApplicable = engine::ads::Applicability::Yes;
    s.consentAnswer = true;
    // Configured before the listener is made, because making it starts the network, which then
    // decides whether a dialog is needed.
    sdk->Configure(s);
    Listener();
    Run(0.6f);
    EXPECT_TRUE(Log::Contains("_shouldShowConsentDialog: True"));
    EXPECT_TRUE(Log::Contains("_isGdprApplicable: True"));
    // Ready at about 0.5 s, the dialog takes another 0.5 s to load, so it is on screen by the 1.2
    // s reached here.
    Run(0.6f);
    EXPECT_EQ(sdk->fullScreen().kind, engine::ads::FullScreenAd::Kind::ConsentDialog);
    Run(1.2f);
    EXPECT_TRUE(Log::Contains("OnConsentDialogShownEvent: dialog shown"));
    EXPECT_TRUE(Log::Contains("OnConsetStatusChangedEvent: old=Unknown new=Consented personalInfoOk=True"));

    s.consentDialogFailure = "no dialog today";
    // The first dialog ended with Consented, so the second request starts again from Unknown. It
    // goes through the manager directly, since the network is already up and will not ask by
    // itself.
    s.consentStatus = engine::ads::ConsentStatus::Unknown;
    sdk->Configure(s);
    AdManager::LoadGDPR_Dialog(world);
    Run(0.6f);
    EXPECT_TRUE(Log::Contains("OnConsentDialogFailedEvent: no dialog today"));
}

// Every handler's own line; a failure without an error text ends with the unit.
TEST_F(Ads, EachHandlerLogsItsLineAndAFailureWithoutErrorTextEndsWithTheUnit) {
    // The handlers are called directly and no frame runs, so the log, cleared after the listener
    // is made, holds only what these calls write. The units are made-up names that just have to
    // come back in the lines.
    AdEventListener& l = Listener();
    Log::Clear();
    l.OnAdFailedEvent("u1", "No ads found.");
    l.OnInterstitialFailedEvent("u2", "");
    l.OnRewardedVideoFailedEvent("u3", "timeout");
    l.OnRewardedVideoFailedToPlayEvent("u4", "");
    l.OnRewardedVideoLoadedEvent("u5");
    l.OnRewardedVideoShownEvent("u6");
    l.OnRewardedVideoClosedEvent("u7");
    l.OnRewardedVideoReceivedRewardEvent("u8", "Reward", 1.0f);
    // Amounts are written without trailing zeros: 1.0 becomes "1" and 2.5 stays "2.5".
    l.OnRewardedVideoReceivedRewardEvent("u9", "Coins", 2.5f);
    l.OnConsentDialogFailedEvent("");
    for (const char* line :
         {"Failed to load banner ad unit u1: No ads found.", "Failed to load interstitial ad unit u2",
          "Failed to load rewarded video ad unit u3: timeout", "Failed to Play rewarded video ad unit u4",
          "OnRewardedVideoLoadedEvent: u5", "OnRewardedVideoShownEvent: u6", "OnRewardedVideoClosedEvent: u7",
          "OnRewardedVideoReceivedRewardEvent for ad unit id u8 currency:Reward amount:1",
          "OnRewardedVideoReceivedRewardEvent for ad unit id u9 currency:Coins amount:2.5",
          "OnConsentDialogFailedEvent: "}) {
        EXPECT_TRUE(Log::Contains(line)) << line;
    }
    // Without an error text the colon goes too. The consent dialog's failure differs: it has no
    // unit to end with and keeps its colon with nothing after it.
    EXPECT_FALSE(Log::ContainsPrefix("Failed to load interstitial ad unit u2:"));
    // With no day selection in this scene each rewarded-video notification is one line and goes no further.
    EXPECT_EQ(Log::Count("OnRewardedVideoLoadedEvent: no day selection here; ignored"), 1u);
    // Two, because rewards were reported for both u8 and u9.
    EXPECT_EQ(Log::Count("OnRewardedVideoReceivedRewardEvent: no day selection here; ignored"), 2u);
}

TEST_F(Ads, ARewardedVideoIsAskedForWithItsKeywordsPlaceAndCustomerAndNotAgainWhileOneIsReady) {
    Listener();
    Run(0.6f);
    AdManager::Load_RewardedVideo(world);
    ASSERT_EQ(Requests(AdKind::RewardedVideo), 1);
    const engine::ads::AdRequest& r = sdk->requests().back();
    EXPECT_EQ(r.adUnitId, kVideoUnit);
    EXPECT_EQ(r.keywords, kKeywords);
    EXPECT_TRUE(r.userDataKeywords.empty());
    EXPECT_TRUE(r.mediationSettings.empty());
    ASSERT_TRUE(r.hasLocation);
    EXPECT_DOUBLE_EQ(r.location.latitude, 37.7833);
    EXPECT_DOUBLE_EQ(r.location.longitude, 122.4167);
    EXPECT_EQ(r.customerId, "customer101");
    // Outlasts the 1 s load, so the video is ready and the second call must send no request.
    Run(1.1f);
    ASSERT_TRUE(AdManager::IsLoaded_RewardedVideo(world));
    AdManager::Load_RewardedVideo(world);
    EXPECT_EQ(Requests(AdKind::RewardedVideo), 1);
}

TEST_F(Ads, AGrantWithNothingPendingAsksForExactlyOneVideoTwoSecondsOfGameTimeLater) {
    AdEventListener& l = Listener();
    Run(0.6f);
    l.OnRewardedVideoReceivedRewardEvent(kVideoUnit, "Reward", 1.0f);
    // The wait is 2 s: nothing at 1.9 s, one request at 2.1 s. The last 3 s cover the 1 s load and
    // another full wait, so a second request would show.
    Run(1.9f);
    EXPECT_EQ(Requests(AdKind::RewardedVideo), 0);
    Run(0.2f);
    EXPECT_EQ(Requests(AdKind::RewardedVideo), 1);
    Run(3.0f);
    EXPECT_EQ(Requests(AdKind::RewardedVideo), 1);
}

TEST_F(Ads, AReloadScheduledWhilePausedWaitsUntilGameTimeRunsAgain) {
    AdEventListener& l = Listener();
    Run(0.6f);
    world.time().timeScale = 0.0f;
    l.OnRewardedVideoFailedEvent(kVideoUnit, "No ads found.");
    // Five seconds of frames, more than twice the wait, count for nothing at a time scale of 0.
    // The full 2 s are still to run once the scale is back at 1.
    Run(5.0f);
    EXPECT_EQ(Requests(AdKind::RewardedVideo), 0);
    world.time().timeScale = 1.0f;
    Run(2.1f);
    EXPECT_EQ(Requests(AdKind::RewardedVideo), 1);
}

TEST_F(Ads, AVideoClosedBeforeItsRewardGrantsNothingAndAsksForNoNewOne) {
    engine::ads::AdSettings s = sdk->settings();
    s.videoChoice = engine::ads::VideoChoice::CloseEarly;
    sdk->Configure(s);
    Listener();
    Run(0.6f);
    AdManager::Load_RewardedVideo(world);
    Run(1.1f);
    AdManager::Show_RewardedVideo(world);
    // The viewer leaves after 2 s of the 5 s video. A reload would follow 2 s later, at about 4 s,
    // so 8 s is long enough to catch one; the single request counted is the load made above.
    Run(8.0f);
    EXPECT_TRUE(Log::Contains("OnRewardedVideoClosedEvent: " + kVideoUnit));
    EXPECT_FALSE(Log::ContainsPrefix("OnRewardedVideoReceivedRewardEvent for"));
    EXPECT_EQ(Requests(AdKind::RewardedVideo), 1);
}

TEST_F(Ads, TheListenerHearsAllSixteenEventsOnlyWhileEnabledAndAPendingReloadEndsWithIt) {
    AdEventListener& l = Listener();
    engine::ads::AdEvents& e = sdk->events();
    EXPECT_EQ(e.OnSdkInitializedEvent.subscriberCount(), 1u);
    EXPECT_EQ(e.OnRewardedVideoClosedEvent.subscriberCount(), 1u);
    l.SetEnabled(false);
    EXPECT_EQ(e.OnSdkInitializedEvent.subscriberCount(), 0u);
    EXPECT_EQ(e.OnConsentStatusChangedEvent.subscriberCount(), 0u);
    EXPECT_EQ(e.OnRewardedVideoFailedToPlayEvent.subscriberCount(), 0u);
    l.SetEnabled(true);
    // One subscriber and not two: switching off removed the earlier subscription, so switching on
    // again does not double it.
    EXPECT_EQ(e.OnAdLoadedEvent.subscriberCount(), 1u);
    Run(0.6f);
    l.OnRewardedVideoFailedEvent(kVideoUnit, "");
    // Destroyed with the 2 s reload still waiting. The 3 s that follow would let it fire if it did
    // not end with the listener.
    world.Destroy(l.object());
    Run(3.0f);
    EXPECT_EQ(e.OnRewardedVideoLoadedEvent.subscriberCount(), 0u);
    EXPECT_EQ(Requests(AdKind::RewardedVideo), 0);
}

TEST_F(Ads, ShowingAnAdvertThatIsNotLoadedChangesNothing) {
    Listener();
    Run(0.6f);
    // Only the menu interstitial has been asked for by now, so neither the play unit nor a video
    // can be ready.
    AdManager::Show_Interstitial(world, kPlayUnit);
    AdManager::Show_RewardedVideo(world);
    Run(0.1f);
    EXPECT_FALSE(sdk->fullScreen().shown());
}

TEST_F(Ads, TheTestPanelMakesOneCallPerButton) {
    Listener();
    Run(0.6f);
    AdTestPanel& panel = Make("Panel").AddComponent<AdTestPanel>();
    // Takes away the banner made when the network became ready, so the one counted after
    // CreateBanner is the panel's own.
    panel.DestroyBanner();
    EXPECT_TRUE(sdk->banners().empty());
    panel.CreateBanner();
    Run(1.1f);
    ASSERT_EQ(sdk->banners().size(), 1u);
    EXPECT_TRUE(sdk->banners()[0].visible());
    panel.HideBanner();
    EXPECT_FALSE(sdk->banners()[0].visible());
    panel.ShowBanner();
    EXPECT_TRUE(sdk->banners()[0].visible());
    panel.LoadInterstitial();  // the menu unit is loaded already since the network came up
    panel.ShowInterstitial();
    EXPECT_EQ(sdk->fullScreen().kind, engine::ads::FullScreenAd::Kind::Interstitial);
    EXPECT_EQ(sdk->fullScreen().adUnitId, kMenuUnit);
    // The interstitial is looked at for 3 s; after that the screen is free for the video.
    Run(3.1f);
    panel.LoadRV();
    EXPECT_EQ(Requests(AdKind::RewardedVideo), 1);
    Run(1.1f);
    panel.ShowRV();
    EXPECT_EQ(sdk->fullScreen().kind, engine::ads::FullScreenAd::Kind::RewardedVideo);
}

TEST_F(Ads, WithoutAdUnitsInTheSettingsTheGameGoesOnWithoutAdverts) {
    // Replaces the units the fixture applied, and has to come before the listener, which starts
    // the network.
    AdManager::Apply(GameSettings{});
    Listener();
    Run(1.0f);
    EXPECT_FALSE(sdk->initializeCalled());
    EXPECT_TRUE(Log::Contains("Adverts are off: the settings name no ad units"));
    // The game stops before it calls the network at all, so the network has no complaint of its
    // own to log.
    EXPECT_FALSE(Log::ContainsPrefix("Ad SDK: cannot"));
}

}  // namespace
}  // namespace game::test
