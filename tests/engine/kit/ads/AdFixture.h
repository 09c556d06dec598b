/*
 * Gives the advert tests a world with a simulated ad SDK, known delays and a text log of the
 * events it raises. SetUp installs the SDK and subscribes the recorder; StartSdk initialises it
 * and clears the log; Run steps frames, during which the handlers append lines to `seen`. Tests
 * then compare `seen` with the expected list, so both the wording and the order of events are
 * checked. Note also fails the test if an event arrives outside Run or on another thread.
 */
#pragma once

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"
#include "engine/kit/ads/AdsModule.h"

namespace engine::ads::test {

// Event lines keep just the first four characters of a unit id, so the ids must differ there:
// 0123, 1111 and 2222.
inline const std::string kBanner = "0123456789abcdef0123456789abcdef";
inline const std::string kInterstitial = "11111111111111111111111111111111";
inline const std::string kVideo = "22222222222222222222222222222222";

/// Settings with fixed delays and a fixed seed, so every test steps through known times.
inline AdSettings TestSettings() {
    AdSettings s;
    s.seed = 7;
    // Equal bounds leave no room for a random draw, so this delay is 0.5 s whatever the seed.
    s.initDelay = {0.5f, 0.5f};
    s.loadDelay = {1.0f, 1.0f};
    s.consentDialogDelay = {0.5f, 0.5f};
    s.videoSeconds = 5.0f;
    s.closeEarlyAfter = 2.0f;
    s.interstitialSeconds = 3.0f;
    return s;
}

/// A world with the SDK and the input queue, and a recorder of all sixteen events as text lines.
class AdFixture : public ::testing::Test {
protected:
    void SetUpSdk(AdSettings settings = TestSettings()) {
        world.AddSubsystem<Input>();
        sdk = &InstallAds(world, settings);
        Record();
        // Comes last so that log checks in a test do not match lines written during installation.
        Log::Clear();
    }
    void SetUp() override { SetUpSdk(); }

    /// Initialises, registers one unit of each kind and runs until the SDK is ready.
    void StartSdk() {
        // A failed ASSERT_* returns from this helper alone; the calling test carries on.
        ASSERT_TRUE(sdk->Initialize({kBanner, {}, false, SdkLogLevel::Debug}));
        sdk->RegisterBannerUnits({kBanner});
        sdk->RegisterInterstitialUnits({kInterstitial});
        sdk->RegisterRewardedVideoUnits({kVideo});
        // Six frames, one more than the 0.5 s initDelay takes.
        Run(0.6f);
        ASSERT_TRUE(sdk->ready());
        // Drops the SdkInitialized line, so tests list just the events they cause themselves.
        seen.clear();
    }

    /// Frames of 0.1 s real time until `seconds` have passed.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count instead of cutting down: 0.6 s gives 6.5,
        // so 6 frames.
        for (int i = 0, n = static_cast<int>(seconds * 10.0f + 0.5f); i < n; ++i) {
            inFrame = true;
            world.Frame(0.1f);
            inFrame = false;
        }
    }

    // Subscribes with the fixture as owner, so UnsubscribeAll(this) removes the whole recorder at
    // once.
    void Record() {
        AdEvents& e = sdk->events();
        e.OnSdkInitializedEvent.Subscribe(this, [this](std::string u) { Note("SdkInitialized " + u); });
        e.OnConsentStatusChangedEvent.Subscribe(this, [this](ConsentStatus o, ConsentStatus n, bool ok) {
            Note(std::string("ConsentStatusChanged ") + ToString(o) + " " + ToString(n) +
                 (ok ? " True" : " False"));
        });
        e.OnConsentDialogLoadedEvent.Subscribe(this, [this] { Note("ConsentDialogLoaded"); });
        e.OnConsentDialogFailedEvent.Subscribe(
            this, [this](std::string err) { Note("ConsentDialogFailed " + err); });
        e.OnConsentDialogShownEvent.Subscribe(this, [this] { Note("ConsentDialogShown"); });
        e.OnAdLoadedEvent.Subscribe(this, [this](std::string u, float h) {
            Note("AdLoaded " + u.substr(0, 4) + " " + std::to_string(static_cast<int>(h)));
        });
        e.OnAdFailedEvent.Subscribe(
            this, [this](std::string u, std::string err) { Note("AdFailed " + u.substr(0, 4) + " " + err); });
        e.OnInterstitialLoadedEvent.Subscribe(
            this, [this](std::string u) { Note("InterstitialLoaded " + u.substr(0, 4)); });
        e.OnInterstitialFailedEvent.Subscribe(this, [this](std::string u, std::string err) {
            Note("InterstitialFailed " + u.substr(0, 4) + " " + err);
        });
        e.OnInterstitialDismissedEvent.Subscribe(
            this, [this](std::string u) { Note("InterstitialDismissed " + u.substr(0, 4)); });
        e.OnRewardedVideoLoadedEvent.Subscribe(
            this, [this](std::string u) { Note("VideoLoaded " + u.substr(0, 4)); });
        e.OnRewardedVideoShownEvent.Subscribe(
            this, [this](std::string u) { Note("VideoShown " + u.substr(0, 4)); });
        e.OnRewardedVideoReceivedRewardEvent.Subscribe(
            this, [this](std::string u, std::string label, float amount) {
                // A stream writes 1.0f as "1", where std::to_string would give "1.000000".
                std::ostringstream os;
                os << "VideoReward " << u.substr(0, 4) << " " << label << " " << amount;
                Note(os.str());
            });
        e.OnRewardedVideoFailedEvent.Subscribe(this, [this](std::string u, std::string err) {
            Note("VideoFailed " + u.substr(0, 4) + " " + err);
        });
        e.OnRewardedVideoFailedToPlayEvent.Subscribe(this, [this](std::string u, std::string err) {
            Note("VideoFailedToPlay " + u.substr(0, 4) + " " + err);
        });
        e.OnRewardedVideoClosedEvent.Subscribe(
            this, [this](std::string u) { Note("VideoClosed " + u.substr(0, 4)); });
    }

    void Note(std::string line) {
        // Every event must come from the frame loop on the main thread.
        EXPECT_TRUE(inFrame) << line << " delivered outside a frame";
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << line;
        seen.push_back(std::move(line));
    }

    // Queues a press and a release at the same point. Nothing reacts until frames run, so follow
    // it with Run.
    void Tap(glm::vec2 at) {
        Input* input = world.Get<Input>();
        input->QueuePointer(PointerEvent::Type::Down, 0, at);
        input->QueuePointer(PointerEvent::Type::Up, 0, at);
    }

    World world;
    AdSdk* sdk = nullptr;
    std::vector<std::string> seen;
    // True just while world.Frame is running; Note reads it to catch events raised directly from
    // an SDK call.
    bool inFrame = false;
    std::thread::id mainThread = std::this_thread::get_id();
    QuietLog quiet;
};

}  // namespace engine::ads::test
