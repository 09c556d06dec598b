// The real menu scene, headless: its first and later visits, the back key, the screens' delays and
// the way out of the game.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuCameraControl.h"
#include "game/frontend/UIControl.h"

namespace {

using game::GameConstants;

// Drives the real main menu by taps and the back key, and checks what the player would meet: the
// active screens, the view chosen for the camera, the cash, the rides and the adverts. Every test
// gets a fixture of its own, with a new world, profile and run state, so its first load is a first
// visit again. Tests call Open to see the load itself, or OpenAndSettle to begin from a quiet menu
// with empty sound and log records. They then tap, run frames past a screen's delay and look at
// the result. Objects are found by their path in the scene, so a rename there must be followed
// here.
class MenuScene : public e2e::GameWorld {
protected:
    // Runs no frame after the load, so a check right behind it sees what loading alone set up. It
    // returns void because ASSERT_TRUE needs that.
    void Open() {
        const engine::Result<> r = world.scenes().LoadSceneNow("MainMenu");
        ASSERT_TRUE(r) << r.error();
    }
    /// Opens the menu and waits out the first visit's overlay.
    void OpenAndSettle() {
        Open();
        // The limit is 12 s, or 720 frames; the wait ends as soon as the overlay goes.
        ASSERT_TRUE(RunUntil([&] { return !Active("Canvas/Loading/Overlay"); }, 12.0f));
        Run(0.5f);
        // From here Clicks() and the log checks count only what the test itself causes, not the
        // load or the overlay.
        audio->Clear();
        engine::Log::Clear();
    }
    // Unlike Active, which answers false for a missing object, this needs the path to exist and to
    // carry a Text.
    std::string TextAt(const char* path) { return world.Find(path)->GetComponent<engine::Text>()->text; }
    engine::AudioSource& Music() {
        return *world.Find("Canvas/Loading/Music")->GetComponent<engine::AudioSource>();
    }
    // The view the camera control has chosen, not where the camera is, so a check needs no wait
    // for the flight to end. Tests compare it by identity with ViewNumber.
    engine::SceneObject* View() {
        return world.Find("MenuCamera")->GetComponent<game::MainMenuCameraControl>()->currentView.get();
    }
    // As the tests below expect them: 0 is the main menu, 1 to 5 the garage's kinds, 6 the
    // settings, 7 the day selection, 8 the exit dialog and 9 the colours.
    engine::SceneObject* ViewNumber(int v) { return world.Find("Views/View" + std::to_string(v)); }
    // The clip's live state on the day selection; the sign of its speed tells coming in from going
    // out.
    engine::AnimationState& Appearance() {
        return world.Find("Canvas/LevelSelection")
            ->GetComponent<engine::Animation>()
            ->State(game::UIControl::kAppearanceClip);
    }
};

TEST_F(MenuScene, AFreshProfileShowsItsFirstCashAndGoldAtOnceAndTheFirstVisitComesUpBehindTheOverlay) {
    // SetUp has already applied the first-run defaults, so the keys are taken out before the load,
    // and the 1000 and 5 must be supplied while the scene loads.
    store->DeleteKey(game::key::initialvalue);
    store->DeleteKey(game::key::cash);
    store->DeleteKey(game::key::gold);
    Open();
    EXPECT_EQ(TextAt("Canvas/MainMenu/CashPanel/Cash"), "1000");
    EXPECT_EQ(TextAt("Canvas/MainMenu/GoldPanel/Gold"), "5");
    EXPECT_TRUE(Active("Canvas/Loading/Overlay"));
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FALSE(GameConstants::OnVeryStart);
    ASSERT_TRUE(RunUntil([&] { return !Active("Canvas/Loading/Overlay"); }, 12.0f));
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(store->GetInt(game::key::showProfilefirsttime), 1);
}

TEST_F(MenuScene, ASecondVisitStartsTheMusicAtOnceWithoutTheOverlay) {
    OpenAndSettle();
    // A second load in the same test keeps the run state, which is reset only in SetUp and
    // TearDown; that makes this a later visit.
    Open();
    EXPECT_FALSE(Active("Canvas/Loading/Overlay"));
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(MenuScene, TheBackKeyWhileTheExitDialogIsOpenAsksAgainAndKeepsTheDialog) {
    OpenAndSettle();
    int shown = 0;
    // The observer holds a reference to the local counter, and the SDK outlives this function, so
    // it is taken off again below before the test ends.
    sdk->SetFullScreenObserver([&](const engine::ads::FullScreenAd&) { ++shown; });
    Back();
    EXPECT_FALSE(Active("Canvas/MainMenu"));
    EXPECT_EQ(View(), ViewNumber(8));
    EXPECT_EQ(shown, 1);  // the menu interstitial
    Run(0.5f);
    EXPECT_TRUE(Active("Canvas/ExitDialog"));
    sdk->CloseFullScreen();
    Back();
    // One click for each press of the back key since OpenAndSettle cleared the recorder.
    EXPECT_EQ(Clicks(), 2u);
    // Exactly one such line: the first press had an advert to show, and the second asked again and
    // found none ready.
    EXPECT_EQ(
        engine::Log::Count("Ad SDK: no interstitial ready to show for " + game::AdManager::interstitial_MM),
        1u);
    EXPECT_FALSE(Active("Canvas/MainMenu"));
    Run(0.6f);
    EXPECT_TRUE(Active("Canvas/ExitDialog"));
    sdk->SetFullScreenObserver(nullptr);

    Tap("Canvas/ExitDialog/NoButton");
    EXPECT_FALSE(Active("Canvas/ExitDialog"));
    EXPECT_TRUE(Active("Canvas/MainMenu"));
    EXPECT_EQ(View(), ViewNumber(0));
}

TEST_F(MenuScene, TheDaySelectionComesInAfterAQuarterSecondAndGoesOutBackwardsAtTwiceTheSpeed) {
    OpenAndSettle();
    Tap("Canvas/MainMenu/PlayButton");
    // A full-screen advert would take the next tap, so it is closed before the test goes on.
    sdk->CloseFullScreen();
    EXPECT_FALSE(Active("Canvas/MainMenu"));
    EXPECT_EQ(View(), ViewNumber(7));
    EXPECT_FALSE(Active("Canvas/LevelSelection"));
    Run(0.3f);
    EXPECT_TRUE(Active("Canvas/LevelSelection"));
    EXPECT_FLOAT_EQ(Appearance().speed, 1.0f);
    Run(1.0f);
    Tap("Canvas/LevelSelection/BackButton");
    EXPECT_FLOAT_EQ(Appearance().speed, -2.0f);
    EXPECT_EQ(View(), ViewNumber(0));  // the camera turns back at once
    EXPECT_FALSE(Active("Canvas/MainMenu"));
    // With the tap's own frame this makes 16 frames, about 0.27 s, and the menu is still hidden; 6
    // more bring it to about 0.37 s, and it is back. The delay must fall between the two.
    Run(0.25f);
    EXPECT_FALSE(Active("Canvas/MainMenu"));
    Run(0.1f);
    EXPECT_TRUE(Active("Canvas/MainMenu"));
    EXPECT_FALSE(Active("Canvas/LevelSelection"));
}

// On a screen above the main menu the back key goes back to it instead of asking to leave the game.
TEST_F(MenuScene, TheBackKeyOnTheDaySelectionOrTheSettingsReturnsToTheMainMenu) {
    OpenAndSettle();
    Tap("Canvas/MainMenu/PlayButton");
    sdk->CloseFullScreen();
    Run(0.5f);
    Back();
    // The day selection leaves with a delay, so the menu is looked for only after half a second;
    // the settings below close within the back key's own two frames.
    Run(0.5f);
    EXPECT_TRUE(Active("Canvas/MainMenu"));
    EXPECT_FALSE(Active("Canvas/LevelSelection"));
    EXPECT_FALSE(Active("Canvas/ExitDialog"));

    Tap("Canvas/MainMenu/SettingsButton");
    // Brackets the delay: the menu still stands after 28 frames, about 0.47 s, and has given way
    // to the settings after 34, about 0.57 s.
    Run(0.45f);
    EXPECT_TRUE(Active("Canvas/MainMenu"));
    Run(0.1f);
    EXPECT_TRUE(Active("Canvas/Settings"));
    EXPECT_FALSE(Active("Canvas/MainMenu"));
    EXPECT_EQ(View(), ViewNumber(6));
    Back();
    EXPECT_TRUE(Active("Canvas/MainMenu"));
    EXPECT_FALSE(Active("Canvas/Settings"));
    EXPECT_EQ(View(), ViewNumber(0));
}

TEST_F(MenuScene, YesOnTheExitDialogSavesTheProfileAndQuits) {
    OpenAndSettle();
    Tap("Canvas/MainMenu/ExitButton");
    sdk->CloseFullScreen();
    Run(0.6f);
    // Read just before the tap, so saves made earlier by the menu do not count.
    const int saves = store->saveCount();
    Tap("Canvas/ExitDialog/YesButton");
    EXPECT_GT(store->saveCount(), saves);
    // Only the request is checked; the test's own process runs on.
    EXPECT_TRUE(engine::Application::Of(world).quitRequested());
}

TEST_F(MenuScene, TheGarageOpensOnItsFirstKindAndItsTabsFlyToTheirViewsWithTheirFirstRide) {
    OpenAndSettle();
    Tap("Canvas/MainMenu/GarageButton");
    EXPECT_TRUE(Active("Canvas/Garage"));
    EXPECT_FALSE(Active("Canvas/MainMenu"));
    EXPECT_EQ(View(), ViewNumber(1));
    EXPECT_EQ(TextAt("Canvas/Garage/Sheet/Name"), "City Cruiser");
    const char* firstRides[] = {"City Cruiser", "Buzz Scooter", "Errand Hatch", "Parcel Van", "Sky Taxi"};
    // Starts with the kind already open, so tapping the current tab is covered too. For kind 3 the
    // camera goes to view 3, the sheet names firstRides[2], "Errand Hatch", and of the five lists
    // only List3 is active.
    for (int kind = 1; kind <= 5; ++kind) {
        Tap("Canvas/Garage/Kind" + std::to_string(kind));
        EXPECT_EQ(View(), ViewNumber(kind));
        EXPECT_EQ(TextAt("Canvas/Garage/Sheet/Name"), firstRides[kind - 1]);
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(Active("Canvas/Garage/List" + std::to_string(k)), k == kind);
    }
    Tap("Canvas/Garage/BackButton");
    EXPECT_FALSE(Active("Canvas/Garage"));
    EXPECT_TRUE(Active("Canvas/MainMenu"));
    EXPECT_EQ(View(), ViewNumber(0));
}

// An owned ride is equipped through the real garage; the menu opened again shows it as the equipped one.
TEST_F(MenuScene, AnOwnedRideIsEquippedAndShowsEquippedWhenTheGarageIsOpenedAgain) {
    // Written before the menu loads; 1 under a ride's key marks it as owned.
    store->SetInt(game::key::car(7), 1);
    OpenAndSettle();
    Tap("Canvas/MainMenu/GarageButton");
    Tap("Canvas/Garage/Kind3");
    EXPECT_FALSE(Active("Canvas/Garage/List3/Ride7/Lock"));
    EXPECT_TRUE(Active("Canvas/Garage/List3/Ride6/Lock"));
    // The tab selects the first ride of its kind, here the locked Ride6, so the sheet offers no
    // Equip until Ride7 is tapped.
    EXPECT_TRUE(Active("Canvas/Garage/Sheet/ComingSoonButton"));
    Tap("Canvas/Garage/List3/Ride7");
    EXPECT_TRUE(Active("Canvas/Garage/Sheet/EquipButton"));
    EXPECT_TRUE(Active("Garage/Bay3/Ride7"));
    EXPECT_FALSE(Active("Garage/Bay3/Ride6"));
    Tap("Canvas/Garage/Sheet/EquipButton");
    EXPECT_EQ(store->GetInt(game::key::selectedcar), 7);
    EXPECT_TRUE(Active("Canvas/Garage/Sheet/Equipped"));
    EXPECT_FALSE(Active("Canvas/Garage/Sheet/EquipButton"));
    EXPECT_TRUE(engine::Log::Contains("Ëquip Car Number is: 7"));

    // The scene is loaded anew on the same profile, so the garage has to show the choice made
    // before the load.
    Open();
    Run(0.5f);
    Tap("Canvas/MainMenu/GarageButton");
    Tap("Canvas/Garage/Kind3");
    // The tab alone would leave Ride6 selected.
    Tap("Canvas/Garage/List3/Ride7");
    EXPECT_TRUE(Active("Canvas/Garage/Sheet/Equipped"));
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

// A garage shown before the profile gained a ride, in the same run, shows that ride unlocked and
// offers Equip when it is shown again, from the main menu or back from the colour screen.
TEST_F(MenuScene, TheGarageShownAgainAfterTheProfileGainedARideShowsItUnlocked) {
    OpenAndSettle();
    Tap("Canvas/MainMenu/GarageButton");
    Tap("Canvas/Garage/Kind3");
    EXPECT_TRUE(Active("Canvas/Garage/List3/Ride6/Lock"));
    Tap("Canvas/Garage/BackButton");
    // Changed while the garage is hidden and with no scene load after it, so the lock goes only if
    // the garage reads the profile each time it is shown.
    store->SetInt(game::key::car(6), 1);
    Tap("Canvas/MainMenu/GarageButton");
    Tap("Canvas/Garage/Kind3");
    EXPECT_FALSE(Active("Canvas/Garage/List3/Ride6/Lock"));
    EXPECT_TRUE(Active("Canvas/Garage/Sheet/EquipButton"));
    EXPECT_FALSE(Active("Canvas/Garage/Sheet/ComingSoonButton"));

    Tap("Canvas/Garage/ColoursButton");
    // The same for the other way in, back from the colours. Ride9 stays locked, which shows that
    // only the gained ride opens.
    store->SetInt(game::key::car(8), 1);
    Tap("Canvas/Colours/BackButton");
    EXPECT_TRUE(Active("Canvas/Garage/List3"));
    EXPECT_FALSE(Active("Canvas/Garage/List3/Ride8/Lock"));
    EXPECT_TRUE(Active("Canvas/Garage/List3/Ride9/Lock"));
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

// The colour preview opens from the garage and goes back to the kind the garage showed; the back key
// closes either screen to the main menu.
TEST_F(MenuScene, TheColourScreenOpensFromTheGarageAndLeadsBackToIt) {
    OpenAndSettle();
    Tap("Canvas/MainMenu/GarageButton");
    Tap("Canvas/Garage/Kind3");
    Tap("Canvas/Garage/ColoursButton");
    EXPECT_TRUE(Active("Canvas/Colours"));
    EXPECT_FALSE(Active("Canvas/Garage"));
    EXPECT_EQ(View(), ViewNumber(9));
    Tap("Canvas/Colours/BackButton");
    EXPECT_TRUE(Active("Canvas/Garage"));
    // Back to kind 3, not to the first kind, on which the garage opens from the main menu.
    EXPECT_EQ(View(), ViewNumber(3));
    EXPECT_TRUE(Active("Canvas/Garage/List3"));
    Tap("Canvas/Garage/ColoursButton");
    // The back key skips the garage, while the screen's own button returns to it.
    Back();
    EXPECT_FALSE(Active("Canvas/Colours"));
    EXPECT_TRUE(Active("Canvas/MainMenu"));
    EXPECT_EQ(View(), ViewNumber(0));
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

TEST_F(MenuScene, TheMenuSceneLoadsWithoutAFault) {
    OpenAndSettle();
    Tap("Canvas/MainMenu/PlayButton");
    sdk->CloseFullScreen();
    Run(1.0f);
    Tap("Canvas/LevelSelection/NextButton");
    Run(1.0f);
    // The log was cleared at the end of OpenAndSettle, so both checks cover the day selection's
    // opening and its Next button.
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
    EXPECT_FALSE(engine::Log::ContainsPrefix("Texture"));
}

}  // namespace
