/*
 * Drives the simulated ad SDK through initialisation, banners, interstitials and rewarded videos,
 * and checks the events, the queries and the list of requests sent. A typical test configures,
 * starts, requests a unit, runs past the 1 s load delay, shows the advert and runs past its
 * length. Requests and shows change state at once, while their events arrive in later frames, so a
 * Run has to come between a call and the check of `seen`. The last tests cover repeatable
 * randomness and the rules for event handlers.
 */
#include "AdFixture.h"

namespace engine::ads::test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(AdFixture, RequestsForUnitsNotRegisteredForTheirKindSendNothingAndNameTheUnit) {
    sdk->CreateBanner(kBanner, BannerPosition::TopLeft);
    // The fixture has installed the SDK but not initialised it, so this call is refused with a log
    // line that names the unit.
    EXPECT_TRUE(Log::ContainsPrefix("Ad SDK: not initialised; banner creation for ad unit " + kBanner));

    StartSdk();
    const std::string stranger = "ffffffffffffffffffffffffffffffff";
    sdk->RequestInterstitial(stranger, "", "");
    sdk->RequestRewardedVideo(kInterstitial, {});  // registered, but as an interstitial
    sdk->CreateBanner(kVideo, BannerPosition::TopLeft);
    EXPECT_TRUE(sdk->requests().empty());
    EXPECT_TRUE(
        Log::ContainsPrefix("Ad SDK: ad unit " + stranger + " is not registered as a interstitial unit"));
    EXPECT_TRUE(Log::ContainsPrefix("Ad SDK: ad unit " + kInterstitial +
                                    " is not registered as a rewarded video unit"));
    EXPECT_TRUE(Log::ContainsPrefix("Ad SDK: ad unit " + kVideo + " is not registered as a banner unit"));
    EXPECT_FALSE(sdk->HasRewardedVideo(kInterstitial));
    // Twice the load delay, so an answer to one of the refused requests would have arrived by now.
    Run(2.0f);
    EXPECT_EQ(seen, Strings{});

    // The counterpart: a unit registered for the right kind does send a request.
    sdk->RequestInterstitial(kInterstitial, "", "");
    ASSERT_EQ(sdk->requests().size(), 1u);
    EXPECT_EQ(sdk->requests()[0].adUnitId, kInterstitial);
}

TEST_F(AdFixture, InitialisesOnceWithItsUnitAndReportsReadyInALaterFrame) {
    // An empty unit is refused without using up the one initialisation: the next call still
    // succeeds. The third is refused, and the event below carries the unit of the second.
    EXPECT_FALSE(sdk->Initialize({"", {}, false, SdkLogLevel::Debug}));
    EXPECT_TRUE(sdk->Initialize({kBanner, {"net"}, false, SdkLogLevel::Debug}));
    EXPECT_FALSE(sdk->Initialize({kVideo, {}, false, SdkLogLevel::Debug}));
    EXPECT_EQ(seen, Strings{});
    // The initDelay of 0.5 s falls between the two runs: 0.4 s is too early, 0.6 s in all is
    // enough.
    Run(0.4f);
    EXPECT_FALSE(sdk->ready());
    Run(0.2f);
    EXPECT_TRUE(sdk->ready());
    EXPECT_EQ(seen, Strings{"SdkInitialized " + kBanner});
    EXPECT_EQ(sdk->configuration()->mediatedNetworks, Strings{"net"});
}

TEST_F(AdFixture, EventsAreNeverDeliveredInsideTheCallThatCausedThem) {
    AdSettings s = TestSettings();
    // With zero delays, nothing but the frame boundary can hold an event back.
    s.initDelay = s.loadDelay = {0.0f, 0.0f};
    sdk->Configure(s);
    // A handler that asks for more: even with no delay its answer waits for the next frame.
    sdk->events().OnSdkInitializedEvent.Subscribe(&s, [this](std::string) {
        sdk->RegisterInterstitialUnits({kInterstitial});
        sdk->RequestInterstitial(kInterstitial, "", "");
    });
    sdk->Initialize({kBanner, {}, false, SdkLogLevel::None});
    EXPECT_EQ(seen, Strings{});
    // The first frame delivers SdkInitialized, whose handler requests an advert. That answer is
    // due at once but waits for the second frame, so the list grows by one line a frame.
    Run(0.1f);
    EXPECT_EQ(seen, Strings{"SdkInitialized " + kBanner});
    Run(0.1f);
    EXPECT_EQ(seen, (Strings{"SdkInitialized " + kBanner, "InterstitialLoaded 1111"}));
    // The address of `s` served as the owner key. The SDK outlives this local, so the handler is
    // removed before `s` goes away.
    sdk->events().OnSdkInitializedEvent.Unsubscribe(&s);
}

TEST_F(AdFixture, BannerLoadsAtItsCornerHidesShowsAndIsDestroyed) {
    StartSdk();
    // The height decides the expected rectangle: y grows upwards, so a 50 high banner at the top
    // of a 600 high screen spans y 550 to 600.
    world.screen() = {800, 600};
    sdk->CreateBanner(kBanner, BannerPosition::TopLeft);
    Run(0.1f);
    ASSERT_EQ(sdk->banners().size(), 1u);
    EXPECT_FALSE(sdk->banners()[0].visible());  // still loading
    Run(1.0f);
    EXPECT_EQ(seen, Strings{"AdLoaded 0123 50"});
    // A copy, so the rectangle can still be read whatever later calls do to the list.
    BannerView b = sdk->banners()[0];
    EXPECT_TRUE(b.visible());
    EXPECT_EQ(b.rect.min, glm::vec2(0.0f, 550.0f));
    EXPECT_EQ(b.rect.max, glm::vec2(320.0f, 600.0f));

    sdk->HideBanner(kBanner);
    EXPECT_FALSE(sdk->banners()[0].visible());
    sdk->ShowBanner(kBanner);
    EXPECT_TRUE(sdk->banners()[0].visible());
    sdk->DestroyBanner(kBanner);
    EXPECT_TRUE(sdk->banners().empty());
    // Hiding, showing and destroying sent nothing; the one request is from CreateBanner.
    EXPECT_EQ(sdk->requests().size(), 1u);
}

TEST_F(AdFixture, ABannerDestroyedWhileLoadingReportsNothing) {
    StartSdk();
    sdk->CreateBanner(kBanner, BannerPosition::BottomRight);
    sdk->DestroyBanner(kBanner);
    // Runs past the load delay, when the destroyed banner's event would have been due.
    Run(2.0f);
    EXPECT_EQ(seen, Strings{});
}

TEST_F(AdFixture, WithoutFillEveryKindReportsItsFailureWithTheConfiguredText) {
    AdSettings s = TestSettings();
    // A fill rate of zero turns every load into a failure, so no seed can make this test pass or
    // fail by luck.
    s.fillRate = 0.0f;
    s.noFillText = "nothing today";
    sdk->Configure(s);
    StartSdk();
    sdk->CreateBanner(kBanner, BannerPosition::TopLeft);
    sdk->RequestInterstitial(kInterstitial, "", "");
    sdk->RequestRewardedVideo(kVideo, {});
    Run(1.1f);
    // All three loads fall due together, and their failures are reported in the order of the
    // requests.
    EXPECT_EQ(seen, (Strings{"AdFailed 0123 nothing today", "InterstitialFailed 1111 nothing today",
                             "VideoFailed 2222 nothing today"}));
    EXPECT_FALSE(sdk->IsInterstitialReady(kInterstitial));
    EXPECT_FALSE(sdk->HasRewardedVideo(kVideo));
    EXPECT_FALSE(sdk->banners()[0].visible());
    // A failed slot can be asked again.
    sdk->RequestRewardedVideo(kVideo, {});
    // Three requests above and one repeat make four: a failure frees the slot, unlike a load in
    // progress or an advert that is ready.
    EXPECT_EQ(sdk->requests().size(), 4u);
}

TEST_F(AdFixture, InterstitialLoadsShowsFullScreenAndIsDismissed) {
    StartSdk();
    sdk->ShowInterstitial(kInterstitial);  // not loaded: nothing visible, nothing reported
    EXPECT_FALSE(sdk->fullScreen().shown());

    sdk->RequestInterstitial(kInterstitial, "kw", "user");
    sdk->RequestInterstitial(kInterstitial, "kw", "user");  // already loading: not sent again
    ASSERT_EQ(sdk->requests().size(), 1u);
    EXPECT_EQ(sdk->requests()[0].keywords, "kw");
    EXPECT_EQ(sdk->requests()[0].userDataKeywords, "user");
    Run(1.0f);
    EXPECT_TRUE(sdk->IsInterstitialReady(kInterstitial));

    sdk->ShowInterstitial(kInterstitial);
    EXPECT_EQ(sdk->fullScreen().kind, FullScreenAd::Kind::Interstitial);
    EXPECT_FALSE(sdk->IsInterstitialReady(kInterstitial));  // used up
    // An interstitial lasts 3 s: still up after 2.9 s, gone after 3.1 s.
    Run(2.9f);
    EXPECT_TRUE(sdk->fullScreen().shown());
    Run(0.2f);
    EXPECT_FALSE(sdk->fullScreen().shown());
    EXPECT_EQ(seen, (Strings{"InterstitialLoaded 1111", "InterstitialDismissed 1111"}));
}

TEST_F(AdFixture, RewardedVideoWatchedToTheEndGrantsItsRewardBeforeClosing) {
    StartSdk();
    GeoLocation where{37.7833, 122.4167};
    sdk->RequestRewardedVideo(kVideo, {{}, "rewarded,video,net", "", where, "customer101"});
    const AdRequest& r = sdk->requests().at(0);
    EXPECT_EQ(r.kind, AdKind::RewardedVideo);
    EXPECT_EQ(r.keywords, "rewarded,video,net");
    EXPECT_TRUE(r.hasLocation);
    EXPECT_EQ(r.location.latitude, 37.7833);
    EXPECT_EQ(r.location.longitude, 122.4167);
    EXPECT_EQ(r.customerId, "customer101");
    sdk->RequestRewardedVideo(kVideo, {});
    EXPECT_EQ(sdk->requests().size(), 1u);
    Run(1.0f);
    EXPECT_TRUE(sdk->HasRewardedVideo(kVideo));
    sdk->RequestRewardedVideo(kVideo, {});  // one is ready: nothing sent
    EXPECT_EQ(sdk->requests().size(), 1u);

    sdk->ShowRewardedVideo(kVideo, "extra");
    EXPECT_FALSE(sdk->HasRewardedVideo(kVideo));
    EXPECT_EQ(sdk->fullScreen().customData, "extra");
    Run(2.0f);
    // 5 s of video less 2 s watched leaves 3 s. The tolerance allows for rounding in twenty steps
    // of 0.1 s.
    EXPECT_NEAR(sdk->fullScreen().secondsLeft, 3.0f, 1e-3f);
    Run(3.1f);
    EXPECT_FALSE(sdk->fullScreen().shown());
    // The reward must come before the close, so a handler for closing can already count on it.
    EXPECT_EQ(seen, (Strings{"VideoLoaded 2222", "VideoShown 2222", "VideoReward 2222 Reward 1",
                             "VideoClosed 2222"}));
}

TEST_F(AdFixture, RewardedVideoClosedEarlyGrantsNoReward) {
    AdSettings s = TestSettings();
    s.videoChoice = VideoChoice::CloseEarly;
    sdk->Configure(s);
    StartSdk();
    sdk->RequestRewardedVideo(kVideo, {});
    Run(1.0f);
    sdk->ShowRewardedVideo(kVideo);
    // The viewer leaves after 2 s of 5. Running on to 10 s shows that no reward turns up when the
    // video would have ended.
    Run(10.0f);
    EXPECT_EQ(seen, (Strings{"VideoLoaded 2222", "VideoShown 2222", "VideoClosed 2222"}));
}

TEST_F(AdFixture, PlayersCloseTapEndsAVideoWithoutRewardAndTouchesDoNotReachTheGame) {
    AdSettings s = TestSettings();
    // Takes the simulated viewer out of it, so the tap below is what closes the video.
    s.viewer = AdViewer::Player;
    sdk->Configure(s);
    StartSdk();
    sdk->RequestRewardedVideo(kVideo, {});
    Run(1.0f);
    sdk->ShowRewardedVideo(kVideo);
    Run(1.0f);

    Tap({10.0f, 10.0f});  // not the close button: swallowed, nothing happens
    Run(0.1f);
    EXPECT_TRUE(sdk->fullScreen().shown());
    // Swallowed touches stay in the event list but are marked consumed.
    for (const PointerEvent& e : world.Get<Input>()->pointerEvents()) EXPECT_TRUE(e.consumed);

    const ScreenRect close = sdk->fullScreen().closeButton;
    Tap((close.min + close.max) * 0.5f);
    Run(0.1f);
    EXPECT_FALSE(sdk->fullScreen().shown());
    // Passes the 5 s at which the video would have ended, so a late reward or a second close would
    // be recorded.
    Run(6.0f);
    EXPECT_EQ(seen, (Strings{"VideoLoaded 2222", "VideoShown 2222", "VideoClosed 2222"}));
}

TEST_F(AdFixture, VideoThatFailsToPlayReportsItInsteadOfShowing) {
    AdSettings s = TestSettings();
    s.playFailureRate = 1.0f;
    s.playFailureText = "broken";
    sdk->Configure(s);
    StartSdk();
    sdk->ShowRewardedVideo(kVideo);  // none loaded: no event at all
    sdk->RequestRewardedVideo(kVideo, {});
    Run(1.0f);
    sdk->ShowRewardedVideo(kVideo);
    // The failure is known as soon as the show is asked for, but its event waits for the next
    // frame.
    EXPECT_FALSE(sdk->fullScreen().shown());
    Run(0.1f);
    EXPECT_EQ(seen, (Strings{"VideoLoaded 2222", "VideoFailedToPlay 2222 broken"}));
}

TEST_F(AdFixture, AdvertsRunOnRealTimeWhileTheGameIsPaused) {
    StartSdk();
    // Stops game time while Run still advances 0.1 s of real time a frame; the loading and display
    // times must not change.
    world.time().timeScale = 0.0f;
    sdk->RequestInterstitial(kInterstitial, "", "");
    Run(1.0f);
    sdk->ShowInterstitial(kInterstitial);
    Run(3.1f);
    EXPECT_EQ(seen, (Strings{"InterstitialLoaded 1111", "InterstitialDismissed 1111"}));
}

TEST_F(AdFixture, TheSameSeedGivesTheSameFillAndDelays) {
    // Plays 24 rounds in a world of its own, so the random sequence starts afresh from the seed,
    // and returns the results as text. A dot marks the sixth frame, so "L." is a load within about
    // 0.6 s and ".L" a later one.
    auto outcomes = [](uint32_t seed) {
        AdSettings s = TestSettings();
        s.seed = seed;
        s.fillRate = 0.5f;
        s.loadDelay = {0.1f, 1.0f};
        World w;
        AdSdk& sdk = InstallAds(w, s);
        std::string trace;
        sdk.events().OnInterstitialLoadedEvent.Subscribe(&trace, [&](std::string) { trace += "L"; });
        sdk.events().OnInterstitialFailedEvent.Subscribe(&trace,
                                                         [&](std::string, std::string) { trace += "F"; });
        sdk.Initialize({kBanner, {}, false, SdkLogLevel::None});
        sdk.RegisterInterstitialUnits({kInterstitial});
        for (int i = 0; i < 24; ++i) {
            sdk.RequestInterstitial(kInterstitial, "", "");
            // Eleven frames, 1.1 s, outlast the longest load delay of 1 s, so a round has its
            // answer before the advert is shown.
            for (int f = 0; f < 11; ++f) {
                w.Frame(0.1f);
                if (f == 5) trace += '.';  // where in the delay it landed
            }
            sdk.ShowInterstitial(kInterstitial);
            // 3.1 s outlast the 3 s interstitial, which frees the screen and the slot for the next
            // round. After a failed load there is nothing to show and the time just passes.
            for (int f = 0; f < 31; ++f) w.Frame(0.1f);
        }
        return trace;
    };
    const std::string a = outcomes(3);
    EXPECT_EQ(a, outcomes(3));
    // Both letters must occur, or equal traces would say nothing about the fill draw.
    EXPECT_NE(a.find('L'), std::string::npos);
    EXPECT_NE(a.find('F'), std::string::npos);
    EXPECT_NE(a, outcomes(4));
}

TEST_F(AdFixture, HandlersUnsubscribedByOwnerAreNotCalledEvenMidDelivery) {
    StartSdk();
    int first = 0, second = 0;
    // The counters' addresses serve as owner keys, which lets one handler remove another by its
    // owner.
    AdEvent<std::string>& loaded = sdk->events().OnInterstitialLoadedEvent;
    loaded.Subscribe(&first, [&](std::string) {
        ++first;
        loaded.Unsubscribe(&second);  // drops the later handler before its turn
    });
    loaded.Subscribe(&second, [&](std::string) { ++second; });
    sdk->RequestInterstitial(kInterstitial, "", "");
    Run(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    seen.clear();
    sdk->events().UnsubscribeAll(this);
    sdk->events().UnsubscribeAll(&first);
    // Three owners had subscribed: the recorder and `first` go here, and `second` was already
    // removed during the delivery.
    EXPECT_EQ(loaded.subscriberCount(), 0u);
    sdk->ShowInterstitial(kInterstitial);
    // Longer than the 3 s display, so the dismissal falls due with nobody left to record it.
    Run(4.0f);
    EXPECT_EQ(seen, Strings{});
}

TEST_F(AdFixture, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    StartSdk();
    // The address of the `sdk` member is merely an owner key different from the recorder's.
    sdk->events().OnInterstitialLoadedEvent.Subscribe(
        &sdk, [](std::string) -> void { throw std::runtime_error("boom"); });
    sdk->RequestInterstitial(kInterstitial, "", "");
    Run(1.0f);
    EXPECT_EQ(seen, Strings{"InterstitialLoaded 1111"});
    // The exception does not get out of world.Frame, or Run would not have returned; its text ends
    // up in the log under the event's name.
    EXPECT_TRUE(Log::ContainsPrefix("Ad event OnInterstitialLoadedEvent handler failed: boom"));
}

}  // namespace
}  // namespace engine::ads::test
