// The day selection's rules on a screen built in code: locks, the choice, the pages, Start and the
// rewarded video.
#include "AdFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdEventListener.h"
#include "game/foundation/LevelConstants.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/LevelSelectionScript.h"

namespace game::test {
namespace {

using engine::Log;
// Days are counted from 1 and the arrays from 0, so day d is found at index d - 1 throughout.
constexpr int kDays = LevelConstants::kDays;

/// Notes the day in play at the moment the loading overlay comes up.
class OverlayProbe : public engine::Component {
    EC_COMPONENT(OverlayProbe)
public:
    // Runs inside the call that activates the overlay, so it records the value at that very
    // moment, not the one left when the call returns.
    void OnEnable() override { levelNoShown = GameConstants::levelNo; }
    int levelNoShown = 0;
};

// Builds the whole screen while it is inactive. A test first sets up profile and day, then calls
// Open, which lets the component start and read them. Presses are made by calling the handlers
// directly, so a button that is not interactable does not stop them.
class LevelSelection : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        ApplyFirstRunDefaults(*store);
        engine::SceneObject& soundObject = Make("Sound");
        soundObject.AddComponent<engine::AudioSource>();
        sounds = &soundObject.AddComponent<SoundManagerScript>();
        sounds->buttonClick_Clip.name = "click";

        engine::SceneObject& loadingObject = Make("Loading");
        overlay = &Make("Overlay", &loadingObject);
        overlay->SetActive(false);
        loading = &loadingObject.AddComponent<LoadingScript>();
        loading->loading_Text = &Make("Caption", overlay).AddComponent<engine::Text>();
        loading->loadingPercentage_Text = &Make("Percent", overlay).AddComponent<engine::Text>();
        loading->loadindInner_Image = &Make("Bar", overlay).AddComponent<engine::Image>();

        screen = &Make("LevelSelection");
        // Activating it earlier would let the component start before the lists of buttons, locks
        // and pictures are filled.
        screen->SetActive(false);  // starts when it is first shown, as in the menu
        days = &screen->AddComponent<LevelSelectionScript>();
        days->soundManager_Script = sounds;
        days->loadingScript = loading;
        days->lockDialog = &Make("LockDialog", screen);
        strip = &Make("Strip", screen);
        days->levelImage_Child = strip;
        days->levelBig_Image = &Make("BigImage", screen);
        big = &days->levelBig_Image->AddComponent<engine::Image>();
        // Day one's picture is in place from the start, so a different name later shows that the
        // component changed it.
        big->sprite.name = "day_1";
        days->prevLevel_Button = &Make("Previous", screen);
        days->prevLevel_Button->AddComponent<engine::Button>();
        days->nextLevel_Button = &Make("Next", screen);
        days->nextLevel_Button->AddComponent<engine::Button>();
        days->reward_btn = &Make("Reward", screen);
        days->levelNumber_Text = &Make("DayNumber", screen).AddComponent<engine::Text>();
        // Fills the three lists in step, so one index gives a day's button, lock and picture.
        // Buttons stand 100 apart, from x 100 for day one to x 1000 for day ten.
        for (int d = 1; d <= kDays; ++d) {
            engine::SceneObject& button = Make(("Day" + std::to_string(d)).c_str(), strip);
            button.transform().SetLocalPosition({d * 100.0f, 0.0f, 0.0f});
            days->level_Buttons.items().push_back(&button);
            days->locked_Images.items().push_back(&Make("Lock", &button));
            days->levelBig_Sprite.items().push_back({"day_" + std::to_string(d)});
        }
        // The marker begins as a child of day one's button and moves by changing its parent.
        days->hover_Image = &Make("Marker", days->level_Buttons[0].get());
        Log::Clear();
    }

    /// Opens the screen: the component starts in the next frame.
    void Open(int unlocked, int levelNo = 1) {
        // Profile and day must be written before the screen is activated, because the component
        // takes its locks and its choice from them when it starts. The frame gives it that start,
        // and the recorded audio is cleared last so that Clicks counts from zero.
        store->SetInt(key::unlocklevel, unlocked);
        GameConstants::levelNo = levelNo;
        screen->SetActive(true);
        world.Frame(0.02f);
        audio->Clear();
    }
    bool Locked(int day) { return days->locked_Images[day - 1]->activeSelf(); }
    engine::SceneObject* MarkerParent() { return days->hover_Image->parent(); }
    bool Interactable(engine::ObjectRef& b) { return b->GetComponent<engine::Button>()->interactable; }
    size_t Clicks() { return audio->Of(engine::AudioEvent::Kind::OneShot).size(); }
    // A tap on a day makes two calls: the first chooses the day or refuses it, the second moves
    // the marker. The day must lie in 1 to kDays, as it is used as an index here.
    void Press(int day) {
        days->PressedLeveButton_OnClick(day);
        days->ChangeHove(days->level_Buttons[day - 1].get());
    }

    SoundManagerScript* sounds = nullptr;
    engine::SceneObject* overlay = nullptr;
    LoadingScript* loading = nullptr;
    engine::SceneObject* screen = nullptr;
    engine::SceneObject* strip = nullptr;
    engine::Image* big = nullptr;
    LevelSelectionScript* days = nullptr;
};

TEST_F(LevelSelection, DaysUpToTheUnlockedOneAreFreeAndALockedPressKeepsTheChoice) {
    Open(3);
    EXPECT_TRUE(Log::Contains("3"));
    // With three days unlocked, the locks of days 1 to 3 are off and those of 4 to 10 are on.
    for (int d = 1; d <= kDays; ++d) EXPECT_EQ(Locked(d), d > 3) << "day " << d;
    EXPECT_FALSE(days->lockDialog->activeSelf());
    EXPECT_FALSE(Interactable(days->prevLevel_Button));

    Press(2);
    EXPECT_EQ(days->currentLevelNumber, 2);
    EXPECT_EQ(days->levelNumber_Text->text, "Day# 2");
    EXPECT_EQ(big->sprite.name, "day_2");
    EXPECT_EQ(MarkerParent(), days->level_Buttons[1].get());
    // A zero offset from the new parent puts the marker exactly on the button, whatever its place
    // in the strip.
    EXPECT_EQ(days->hover_Image->transform().localPosition(), glm::vec3(0.0f));

    // Day four is the first locked one. The refusal has to hold in both calls: neither the choice,
    // with its text and picture, nor the marker may move.
    Press(4);
    EXPECT_TRUE(days->lockDialog->activeSelf());
    EXPECT_EQ(days->currentLevelNumber, 2);
    EXPECT_EQ(days->levelNumber_Text->text, "Day# 2");
    EXPECT_EQ(big->sprite.name, "day_2");
    EXPECT_EQ(MarkerParent(), days->level_Buttons[1].get());
    // One cue for each of the two presses, the refused one included.
    EXPECT_EQ(Clicks(), 2u);
    days->Locked_OKBUtton_OnClick();
    EXPECT_FALSE(days->lockDialog->activeSelf());
}

TEST_F(LevelSelection, TheScreenOpensOnTheDayInPlayWithItsPictureAndMarker) {
    // The day in play differs from the highest unlocked one, so this tells apart which of the two
    // the screen opens on.
    Open(5, 4);
    EXPECT_EQ(days->currentLevelNumber, 4);
    EXPECT_EQ(days->levelNumber_Text->text, "Day# 4");
    EXPECT_EQ(big->sprite.name, "day_4");
    EXPECT_EQ(MarkerParent(), days->level_Buttons[3].get());
}

// Past the last day (it was completed), the screen offers the last day, and Start never hands on more.
TEST_F(LevelSelection, AfterTheLastDayTheLastDayIsOfferedAndStartedAndLocksBeyondTheDaysAreNoFault) {
    Open(kDays + 1, kDays + 1);
    EXPECT_FALSE(Log::ContainsPrefix("Configuration fault"));
    EXPECT_EQ(days->currentLevelNumber, kDays);
    EXPECT_EQ(days->levelNumber_Text->text, "Day# 10");
    for (int d = 1; d <= kDays; ++d) EXPECT_FALSE(Locked(d));
    // A value far beyond the ten locks: refreshing them must stop at the end of the list and not
    // index past it.
    store->SetInt(key::unlocklevel, 40);
    days->rewardonvideocomplete();
    EXPECT_FALSE(Log::ContainsPrefix("Configuration fault"));
    // Forces a choice of 13, which no button offers, to show that Start itself limits the day to
    // 10.
    days->currentLevelNumber = kDays + 3;
    days->StartButton_OnClick();
    EXPECT_EQ(GameConstants::levelNo, kDays);
}

TEST_F(LevelSelection, NextTwiceSlidesOnePageAndOnTheLastPageNextOnlyPlaysTheCue) {
    Open(1);
    const float x0 = strip->transform().localPosition().x;
    days->NextButton_OnClick();
    // The second press arrives while the strip is still sliding and is ignored, so the page index
    // is 1 and the strip travels one page width, not two.
    days->NextButton_OnClick();
    EXPECT_EQ(days->ii, 1);
    EXPECT_FALSE(days->readyToClick);
    EXPECT_TRUE(Interactable(days->prevLevel_Button));
    // There are two pages, 0 and 1. The buttons change as soon as the slide begins, not when it
    // ends.
    EXPECT_FALSE(Interactable(days->nextLevel_Button));
    Run(0.6f);
    EXPECT_FLOAT_EQ(strip->transform().localPosition().x, x0 - LevelSelectionScript::kPageWidth);
    EXPECT_TRUE(days->readyToClick);
    // Logged when a slide ends and presses count again; a single entry means that a single slide
    // ran.
    EXPECT_EQ(Log::Count("making it click"), 1u);

    audio->Clear();
    // The handler still runs on the last page, as the test bypasses the button: it plays the cue
    // but leaves the strip where it is.
    days->NextButton_OnClick();
    Run(0.6f);
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_FLOAT_EQ(strip->transform().localPosition().x, x0 - LevelSelectionScript::kPageWidth);

    days->PreviousButton_OnClick();
    days->PreviousButton_OnClick();
    Run(0.6f);
    EXPECT_EQ(days->ii, 0);
    EXPECT_FLOAT_EQ(strip->transform().localPosition().x, x0);
    EXPECT_FALSE(Interactable(days->prevLevel_Button));
    EXPECT_TRUE(Interactable(days->nextLevel_Button));
}

// At the moment the overlay comes up the day is stored and the profile saved; the interstitial follows.
TEST_F(LevelSelection, StartStoresTheDayBeforeTheOverlayAndSavesBeforeTheInterstitial) {
    Make("Ads").AddComponent<AdEventListener>();
    // The wait comes before the screen opens so that Start finds an interstitial ready; without
    // one the observer below would never be called.
    Run(1.7f);  // the network is up and the menu interstitial loaded
    Open(3);
    Press(3);
    const int savesBefore = store->saveCount();
    // The defaults fail the checks below, so a test in which no advert appears cannot pass by
    // accident.
    struct Seen {
        int levelNo = 0;
        int saves = 0;
        bool overlay = false;
        bool interstitial = false;
    } atShow;
    // Called at the moment the advert is shown, it copies the state as it is then. Checks made
    // after Start returns could not tell the order of the steps.
    sdk->SetFullScreenObserver([&](const engine::ads::FullScreenAd& ad) {
        atShow = {GameConstants::levelNo, store->saveCount(), overlay->activeSelf(),
                  ad.kind == engine::ads::FullScreenAd::Kind::Interstitial};
    });
    // The overlay is inactive here, so adding the probe does not trigger it; only the start of the
    // loading does.
    OverlayProbe& probe = overlay->AddComponent<OverlayProbe>();
    // No frame is run after this: storing the day, saving, raising the overlay and showing the
    // advert all happen within the call.
    days->StartButton_OnClick();
    EXPECT_TRUE(atShow.interstitial);
    EXPECT_EQ(atShow.levelNo, 3);
    EXPECT_GT(atShow.saves, savesBefore);
    EXPECT_TRUE(atShow.overlay);
    EXPECT_EQ(probe.levelNoShown, 3);
    EXPECT_TRUE(loading->loading());
    // The observer refers to locals of this test and must not stay registered once they are gone.
    sdk->SetFullScreenObserver(nullptr);
}

TEST_F(LevelSelection, AGrantedVideoOpensExactlyOneMoreDayAtOnceEvenWhenGrantedTwice) {
    Open(1);
    days->RewardedVideoLoaded();
    EXPECT_TRUE(days->reward_btn->activeSelf());
    days->RewardedVideoShown();
    EXPECT_FALSE(days->reward_btn->activeSelf());
    // The profile, the component's own number and the lock on day two all change within this call,
    // with no frame in between.
    days->RewardGranted();
    EXPECT_EQ(store->GetInt(key::unlocklevel), 2);
    EXPECT_EQ(days->UnLockedLevelNumber, 2);
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Locked(3));
    EXPECT_TRUE(Log::Contains("reward function"));
    // No new video was shown since the first grant, so this one is ignored; counted again, it
    // would open day three.
    days->RewardGranted();  // the same video reported twice
    EXPECT_EQ(store->GetInt(key::unlocklevel), 2);
    EXPECT_TRUE(Locked(3));
    // The choice stays as it was.
    EXPECT_EQ(days->currentLevelNumber, 1);
    EXPECT_EQ(days->levelNumber_Text->text, "Day# 1");
}

TEST_F(LevelSelection, UnlockingStopsAtTheDayAfterTheLast) {
    Open(kDays);
    // The first call raises 10 to 11, the value that means the last day is done too; the second
    // must leave it there.
    days->rewardonvideocomplete();
    days->rewardonvideocomplete();
    EXPECT_EQ(store->GetInt(key::unlocklevel), kDays + 1);
}

TEST_F(LevelSelection, TheRewardButtonFollowsTheVideoAndShowsAtOnceWhenOneIsReady) {
    Make("Ads").AddComponent<AdEventListener>();
    Run(0.6f);
    AdManager::Load_RewardedVideo(world);
    Run(1.1f);
    ASSERT_TRUE(AdManager::IsLoaded_RewardedVideo(world));
    // Switched off by hand so that only the opening of the screen can turn it on again. The video
    // was loaded before that, so no loaded event arrives later to do it.
    days->reward_btn->SetActive(false);
    Open(1);
    EXPECT_TRUE(days->reward_btn->activeSelf());
    days->reward();
    EXPECT_FALSE(days->reward_btn->activeSelf());
    EXPECT_EQ(sdk->fullScreen().kind, engine::ads::FullScreenAd::Kind::RewardedVideo);
    EXPECT_EQ(Clicks(), 0u);  // the reward button plays no cue
    // Brings the button back first, so that the failure has something to hide.
    days->RewardedVideoLoaded();
    days->RewardedVideoFailed();
    EXPECT_FALSE(days->reward_btn->activeSelf());
}

}  // namespace
}  // namespace game::test
