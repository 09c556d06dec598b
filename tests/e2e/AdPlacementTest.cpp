// The advert placements of a day, and its pause when the game loses the focus, on the real scenes.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "GameWorld.h"
#include "engine/core/Log.h"
#include "engine/platform/EventPump.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"

namespace {

using engine::ads::AdKind;
using engine::ads::FullScreenAd;
using game::AdManager;
using game::GameConstants;

// Each test goes through FromTheMenu and then Day, because the banner and the menu's own
// interstitial are loaded in the menu and a day starts with them already there. The tests then tap
// the interface and read the outcome from the advert SDK's request list and full-screen state.
class DayAdverts : public e2e::GameWorld {
protected:
    /// The menu first, as the game comes to a day: the network is up and the banner shows.
    void FromTheMenu() {
        ASSERT_TRUE(world.scenes().LoadSceneNow("MainMenu"));
        // There is no banner at all until the SDK has made one, so the pointer is tested before
        // its visibility.
        ASSERT_TRUE(RunUntil([&] { return Banner() && Banner()->visible(); }, 6.0f));
    }
    // One frame runs so that the new scene takes a first step before a test looks at it. The
    // gameplay script is fetched again for each day because the registry goes with its scene.
    void Day(int day) {
        StartDay(day);
        world.Frame(1.0f / 60.0f);
        play = game::GameManager::_instence->_GamePlayScript.get();
    }
    // The front banner is copied into a static so that the pointer outlives the local list. The
    // next call overwrites that copy, so call this again for a fresh state. Null means that no
    // banner has been made.
    const engine::ads::BannerView* Banner() {
        static engine::ads::BannerView view;
        const auto banners = sdk->banners();
        if (banners.empty()) return nullptr;
        view = banners.front();
        return &view;
    }
    // Adds 1 for each request that matches both kind and unit. Requests stay in the list after
    // their advert was shown, so a second request for the same unit makes the count 2.
    int Requests(AdKind kind, const std::string& unit) const {
        int n = 0;
        for (const engine::ads::AdRequest& r : sdk->requests()) n += r.kind == kind && r.adUnitId == unit;
        return n;
    }
    bool InterstitialReady() { return sdk->IsInterstitialReady(AdManager::interstitial_GO); }

    game::GamePlayScript* play = nullptr;
};

TEST_F(DayAdverts, ADayHidesTheBannerAndAsksForItsInterstitialAndAVideoWhenItIsMade) {
    FromTheMenu();
    Day(1);
    // Hidden, not removed: the banner that FromTheMenu waited for is still in the list, so the
    // pointer is not null.
    EXPECT_FALSE(Banner()->visible());
    EXPECT_EQ(Requests(AdKind::Interstitial, AdManager::interstitial_GO), 1);
    EXPECT_EQ(Requests(AdKind::RewardedVideo, AdManager::RewardedVideo_ID), 1);
}

// The pause dialog is up behind the interstitial, and time stops only after it was shown.
TEST_F(DayAdverts, PauseShowsTheInterstitialOverThePauseDialogBeforeTimeStopsAndResumeAsksForTheNext) {
    FromTheMenu();
    Day(1);
    Tap("Canvas/ObjectiveDialog/OkButton");
    ASSERT_TRUE(RunUntil([&] { return InterstitialReady(); }, 5.0f));
    // The starting values fail the checks below, so an observer that was not called cannot pass: a
    // time scale of -1 is neither running nor stopped.
    struct {
        bool seen = false;
        float timeScale = -1.0f;
        bool pauseDialog = false;
    } atShow;
    // Takes its snapshot at the moment the advert comes up, inside the tap. Looking after the tap
    // would find time already stopped and could not show the order of the two.
    sdk->SetFullScreenObserver([&](const FullScreenAd& ad) {
        atShow = {ad.adUnitId == AdManager::interstitial_GO, world.time().timeScale,
                  Active("Canvas/PauseDialog")};
    });
    Tap("Canvas/HUD/PauseButton");
    // The observer refers to locals of this test, so it is taken off before they go.
    sdk->SetFullScreenObserver(nullptr);
    EXPECT_TRUE(atShow.seen);
    EXPECT_FLOAT_EQ(atShow.timeScale, 1.0f);
    EXPECT_TRUE(atShow.pauseDialog);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(sdk->fullScreen().kind, FullScreenAd::Kind::Interstitial);

    sdk->CloseFullScreen();
    Tap("Canvas/PauseDialog/ResumeButton");
    // One request came from making the day, the second from resuming.
    EXPECT_EQ(Requests(AdKind::Interstitial, AdManager::interstitial_GO), 2);
    EXPECT_TRUE(Active("Canvas/HUD"));
}

TEST_F(DayAdverts,
       TheResultShowsTheInterstitialOneAndAHalfSecondsLaterAndLeavingThroughItKeepsTheBannerHidden) {
    FromTheMenu();
    Day(1);
    Tap("Canvas/ObjectiveDialog/OkButton");
    ASSERT_TRUE(RunUntil([&] { return InterstitialReady(); }, 5.0f));
    game::GameManager::_instence->_GameOverScript->LevelComplete();
    // 1.4 s is just short of the delay and the next 0.2 s pass it, which brackets the 1.5 s from
    // both sides.
    Run(1.4f);
    EXPECT_FALSE(sdk->fullScreen().shown());
    Run(0.2f);
    EXPECT_EQ(sdk->fullScreen().kind, FullScreenAd::Kind::Interstitial);
    EXPECT_EQ(sdk->fullScreen().adUnitId, AdManager::interstitial_GO);
    sdk->CloseFullScreen();
    // Emptied so that the line looked for below can only come from the tap that follows.
    engine::Log::Clear();
    Tap("Canvas/GameOver/GameOverDialog/MainMenuButton");
    // Asked for again; the network still holds the one it loaded in the menu.
    EXPECT_TRUE(engine::Log::Contains("Ad SDK: interstitial " + AdManager::interstitial_MM +
                                      " is already loading or loaded"));
    ASSERT_TRUE(RunUntil([&] { return world.scenes().activeSceneName() == "MainMenu"; }, 15.0f));
    // The menu gets a second to bring the banner back, as it does on a first visit, before the
    // banner is found still hidden.
    Run(1.0f);
    EXPECT_FALSE(Banner()->visible());
}

TEST_F(DayAdverts, LeavingThroughThePauseMenuShowsTheBannerAgain) {
    FromTheMenu();
    Day(2);
    Tap("Canvas/ObjectiveDialog/OkButton");
    Tap("Canvas/HUD/PauseButton");
    sdk->CloseFullScreen();
    Tap("Canvas/PauseDialog/MainMenuButton");
    // Checked before the menu scene has loaded, so it is the button that shows the banner and not
    // the menu.
    EXPECT_TRUE(Banner()->visible());
    ASSERT_TRUE(RunUntil([&] { return world.scenes().activeSceneName() == "MainMenu"; }, 15.0f));
}

TEST_F(DayAdverts, ReviveYesShowsTheVideoAndClosesTheDialogAtOnce) {
    FromTheMenu();
    Day(1);
    Tap("Canvas/ObjectiveDialog/OkButton");
    ASSERT_TRUE(RunUntil([&] { return AdManager::IsLoaded_RewardedVideo(world); }, 5.0f));
    // The dialog is switched on directly instead of by losing the day. Time is stopped by hand
    // too, so that the scale of 1 at the end proves that the button set it running. The wait for
    // the video has to come before this.
    world.Find("Canvas/GameOver/ReviveDialog")->SetActive(true);
    world.time().timeScale = 0.0f;
    Tap("Canvas/GameOver/ReviveDialog/YesButton");
    EXPECT_EQ(sdk->fullScreen().kind, FullScreenAd::Kind::RewardedVideo);
    EXPECT_FALSE(Active("Canvas/GameOver/ReviveDialog"));
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
}

SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// Through SDL's own event, as the window sends it.
TEST_F(DayAdverts, LosingTheFocusDuringADayOpensThePauseMenuSavesAndNothingResumesByItself) {
    FromTheMenu();
    Day(1);
    engine::platform::EventPump pump(world);
    pump.Handle(FocusLost());  // the objective is still up: the day is not in play yet
    Run(0.1f);
    EXPECT_FALSE(Active("Canvas/PauseDialog"));

    Tap("Canvas/ObjectiveDialog/OkButton");
    ASSERT_TRUE(RunUntil([&] { return InterstitialReady(); }, 5.0f));
    // Read just before the event, so that a higher count afterwards means the lost focus caused a
    // save.
    const int saves = store->saveCount();
    pump.Handle(FocusLost());
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(Active("Canvas/PauseDialog"));
    EXPECT_FALSE(Active("Canvas/HUD"));
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(GameConstants::isGameStarted);
    EXPECT_EQ(sdk->fullScreen().kind, FullScreenAd::Kind::Interstitial);  // as the pause button does
    EXPECT_GT(store->saveCount(), saves);
    // The same window event with only its kind changed. Eight seconds of frames follow, so that a
    // resume that came late would be caught as well.
    SDL_Event gained = FocusLost();
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    pump.Handle(gained);
    Run(8.0f);
    EXPECT_TRUE(Active("Canvas/PauseDialog"));
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.0f);
}

}  // namespace
