/*
 * Checks how the end of a day is settled: reward, unlocked day, texts, dialogs, rating question,
 * restart and menu. SetUp builds the shared widgets, sounds, loading overlay and registry once per
 * test, and NewDay then hangs a fresh result component on them. Complete drives one whole day
 * through that component, while other tests call LevelComplete, LevelFailed or the delayed
 * sequences directly. Outcomes are read back from the profile store, the static GameConstants, the
 * widgets and the log. The widgets and the store outlive a day, so whatever one day leaves there
 * is still present in the next.
 */
#include "GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameUtilities.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"

namespace game::test {
namespace {

/// The result dialog with everything it reaches, built in code.
class GameOverTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The money sums below start from these defaults: a test that sets no cash itself begins
        // with 1000.
        ApplyFirstRunDefaults(*store);
        engine::SceneObject& soundObject = Make("Sound");
        soundObject.AddComponent<engine::AudioSource>();
        sounds = &soundObject.AddComponent<SoundManagerScript>();
        sounds->hornAudioSource_Component = &Make("Horn").AddComponent<engine::AudioSource>();
        sounds->GameoverAudioSource_Component = &Make("Result").AddComponent<engine::AudioSource>();

        engine::SceneObject& loadingObject = Make("Loading");
        engine::SceneObject& overlay = Make("Overlay", &loadingObject);
        // The overlay starts hidden and the script sits on its parent, which stays active, so the
        // script can run while nothing is shown.
        overlay.SetActive(false);
        loading = &loadingObject.AddComponent<LoadingScript>();
        loading->loading_Text = &Make("Caption", &overlay).AddComponent<engine::Text>();
        loading->loadingPercentage_Text = &Make("Percent", &overlay).AddComponent<engine::Text>();
        loading->loadindInner_Image = &Make("Bar", &overlay).AddComponent<engine::Image>();

        engine::SceneObject& registryObject = Make("GameManager");
        // The registry stays inactive while its fields are filled, so the component is not
        // switched on before vehicles, player and result dialog are in place. It is activated only
        // after NewDay has linked the dialog.
        registryObject.SetActive(false);
        registry = &registryObject.AddComponent<GameManager>();
        registry->vehicles_UI = &Make("VehicleControls");
        registry->Vehicles.items().push_back(&Make("Car"));
        registry->player.items().push_back(&Make("Player"));

        hud = &Make("HUD");
        gameOver = &Make("GameOver");
        // The result, rating and revive dialogs start hidden, so a test that finds one showing
        // knows that the code under test opened it.
        gameOver->SetActive(false);
        rateUs = &Make("RateUs");
        rateUs->SetActive(false);
        revive = &Make("Revive");
        next = &Make("Next");
        manager = &Make("Manager").AddComponent<engine::Image>();
        // Sprites are told apart by name alone. The image begins happy, so a sad name afterwards
        // proves that a failure replaced it.
        manager->sprite.name = "manager_happy";
        // The order matters: NewDay picks these by position, 0 for the title, 1 for the reward, 2
        // for the total and 3 for the bottom line.
        for (const char* name : {"Title", "Reward", "Total", "Bottom"})
            texts.push_back(&Make(name).AddComponent<engine::Text>());
        // Needs the four texts and the registry to exist already, because it indexes the one and
        // links itself into the other.
        NewDay();
        registryObject.SetActive(true);
        // These two statics are the parts from which the rating link is put together.
        GameUtilities::APP_DETAILS_URL = "https://store.example/details";
        GameUtilities::PACKAGE_NAME = "com.example.errands";
        // Drops what the setup logged, so the log checks see only messages from the test itself.
        engine::Log::Clear();
    }
    void TearDown() override {
        // The static pointer would otherwise outlive this test's world, which is destroyed
        // together with the fixture, and point at a dead component in the next test.
        GameManager::_instence = nullptr;
        GameFixture::TearDown();
    }
    /// The result dialog of a freshly loaded day: its outcome is still open.
    void NewDay() {
        // The old host has to go because its component has already decided its day and would
        // ignore a further outcome. On the first call, from SetUp, there is nothing to destroy.
        if (result) world.Destroy(result->object());
        // The fault test matches this object name inside the logged message, so the two must be
        // changed together.
        engine::SceneObject& resultObject = Make("Result Dialog Host");
        result = &resultObject.AddComponent<GameOverScript>();
        result->soundManager_Script = sounds;
        result->_LoadingScript = loading;
        result->gamePlay_UI = hud;
        result->gameOver_Dialog = gameOver;
        result->rateUs_Dialog = rateUs;
        result->revive_Dialog = revive;
        result->next_Button = next;
        result->manager_Image = manager;
        result->sadManager_Sprite.name = "manager_sad";
        result->gameOverTitle_Text = texts[0];
        result->missionReward_Text = texts[1];
        result->TotalMissionReward_Text = texts[2];
        result->bottom_Text = texts[3];
        // Relinks the registry, which would otherwise keep pointing at the component destroyed
        // above.
        if (registry) registry->_GameOverScript = result;
    }
    /// Plays day `day` to its completion, in a day of its own.
    void Complete(int day) {
        NewDay();
        // The reset on the next line clears the flags of the previous day but leaves levelNo
        // alone, so the chosen day survives it.
        GameConstants::levelNo = day;
        GameConstants::ResetAllStatic2();
        result->LevelComplete();
    }

    // Plain pointers into the world, which owns the objects; they stay valid for the length of a
    // test, except result, which each NewDay replaces.
    SoundManagerScript* sounds = nullptr;
    LoadingScript* loading = nullptr;
    GameManager* registry = nullptr;
    engine::SceneObject* hud = nullptr;
    engine::SceneObject* gameOver = nullptr;
    engine::SceneObject* rateUs = nullptr;
    engine::SceneObject* revive = nullptr;
    engine::SceneObject* next = nullptr;
    engine::Image* manager = nullptr;
    std::vector<engine::Text*> texts;
    GameOverScript* result = nullptr;
};

TEST_F(GameOverTest, CompletingDayOneCreditsTheRewardAndUnlocksDayTwo) {
    store->SetInt(key::cash, 700);  // paid 300 at the counter
    GameConstants::isGameStarted = true;
    Complete(1);
    // 700 in hand plus the 500 that day one pays.
    EXPECT_EQ(store->GetInt(key::cash), 1200);
    EXPECT_EQ(result->missionReward_Text->text, "500");
    EXPECT_EQ(result->TotalMissionReward_Text->text, "1200");
    EXPECT_EQ(store->GetInt(key::unlocklevel), 2);
    EXPECT_EQ(GameConstants::levelNo, 2);
    EXPECT_EQ(result->gameOverTitle_Text->text, "Level Complate");
    EXPECT_EQ(result->manager_Image->sprite.name, "manager_happy");
    EXPECT_TRUE(GameConstants::isGameOver);
    EXPECT_FALSE(GameConstants::isGameStarted);
    EXPECT_TRUE(result->gameOver_Dialog->activeSelf());
    EXPECT_FALSE(result->gamePlay_UI->activeSelf());
    // The vehicle controls belong to the registry, not to the dialog, so this shows that the
    // completion reaches them through it.
    EXPECT_FALSE(registry->vehicles_UI->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("On Level Complete: 1"));
}

// The counter rises by one per completion until it stands at 2. From then on a completion asks
// instead of counting, and goes on asking while the question is unanswered. No sets it back to 1,
// so the question returns after one more quiet completion. Yes sets it to 4, beyond the asking
// value, and it just counts on: 5, 6.
TEST_F(GameOverTest, RateUsCounterOverSuccessiveCompletions) {
    struct Step {
        const char* answer;  // button pressed after this completion, if the dialog shows
        bool dialog;
        int counterAfter;
    };
    const Step steps[] = {{"", false, 1}, {"", false, 2},   {"", true, 2},  {"No", true, 1},
                          {"", false, 2}, {"Yes", true, 4}, {"", false, 5}, {"", false, 6}};
    int day = 1;
    for (const Step& s : steps) {
        // The dialog is shared by all the days and an unanswered one stays open, as after the
        // third step, so it is closed by hand to see whether this completion opens it.
        result->rateUs_Dialog->SetActive(false);
        Complete(day);
        // Moves on through days 1 to 9, which keeps the loop clear of the end of the reward table.
        day = day % 9 + 1;
        EXPECT_EQ(result->rateUs_Dialog->activeSelf(), s.dialog) << "completion " << (&s - steps + 1);
        if (std::string(s.answer) == "Yes") result->RateUs_Yes();
        if (std::string(s.answer) == "No") result->RateUs_No();
        EXPECT_EQ(store->GetInt(key::rateus), s.counterAfter) << "completion " << (&s - steps + 1);
    }
    // One link for eight completions: neither showing the dialog nor answering No opens the store
    // page.
    ASSERT_EQ(engine::Application::Of(world).openedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::Of(world).openedUrls()[0],
              "https://store.example/details?id=com.example.errands&hl=en");
}

TEST_F(GameOverTest, NextButtonGoesAfterDayFiveOnly) {
    Complete(4);
    EXPECT_TRUE(result->next_Button->activeSelf());
    // Day four comes first to show that the button is still there just before the day that removes
    // it.
    Complete(5);
    EXPECT_FALSE(result->next_Button->activeSelf());
}

TEST_F(GameOverTest, FailingShowsNoRewardAndChangesNothing) {
    store->SetInt(key::unlocklevel, 3);
    GameConstants::levelNo = 3;
    GameConstants::levelFailed = true;
    result->LevelFailed();
    EXPECT_EQ(result->missionReward_Text->text, "0");
    // The total is the untouched starting balance, as a failure credits nothing.
    EXPECT_EQ(result->TotalMissionReward_Text->text, "1000");
    EXPECT_EQ(GameConstants::levelNo, 3);
    EXPECT_EQ(store->GetInt(key::unlocklevel), 3);
    EXPECT_FALSE(result->next_Button->activeSelf());
    EXPECT_EQ(result->gameOverTitle_Text->text, "LEVEL FAILED!");
    EXPECT_EQ(result->bottom_Text->text, "[ Alas! You destroy pizzas into water.]");
    EXPECT_EQ(result->manager_Image->sprite.name, "manager_sad");
    EXPECT_TRUE(engine::Log::Contains("levelFail"));
}

TEST_F(GameOverTest, DecliningTheReviveEndsTheDayAsLate) {
    // Stands for the stopped clock behind the revive question; declining must start time again.
    world.time().timeScale = 0.0f;
    result->Revive_No();
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(GameConstants::timeup);
    EXPECT_FALSE(result->revive_Dialog->activeSelf());
    EXPECT_EQ(result->gameOverTitle_Text->text, "YOU ARE LATE!");
    EXPECT_EQ(result->manager_Image->sprite.name, "manager_sad");
}

TEST_F(GameOverTest, RestartAfterACompletionReplaysTheSameDay) {
    Complete(3);
    // The completion has already moved on to day four, so restarting has to step back by one.
    ASSERT_EQ(GameConstants::levelNo, 4);
    result->RestartButton_OnClick();
    EXPECT_EQ(GameConstants::levelNo, 3);
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_TRUE(loading->loading());
    Complete(3);
    // The replay is paid in full, 1000 + 1500 + 1500 = 4000, yet the unlocked day stays at 4.
    EXPECT_EQ(store->GetInt(key::cash), 1000 + 1500 + 1500);  // paid again
    EXPECT_EQ(store->GetInt(key::unlocklevel), 4);
}

TEST_F(GameOverTest, MainMenuButtonResetsAndGoesBackThroughTheOverlay) {
    Complete(2);
    // The loading waits on game time, so with the scale left at 0 it would never get past its
    // first step.
    world.time().timeScale = 0.0f;
    result->MainMenuButton_OnClick();
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_FALSE(GameConstants::isGameOver);
    EXPECT_TRUE(loading->loading());
}

TEST_F(GameOverTest, ADayPastTheLastIsAConfigurationFaultNotACrash) {
    GameConstants::levelNo = 11;
    // Rewards are looked up at levelNo - 1, so day 11 asks for index 10 where 0 to 9 exist.
    // Guarded catches the fault and logs it under the name of the component's object.
    world.Guarded(result, [&] { result->LevelComplete(); });
    EXPECT_TRUE(engine::Log::ContainsPrefix("Configuration fault in Result Dialog Host ("));
    EXPECT_TRUE(engine::Log::Contains(
        "Configuration fault in Result Dialog Host (GameOverScript.LevelConstants.levelReward): "
        "index 10 is outside the array of 10 entries"));
    EXPECT_EQ(GameConstants::levelNo, 11);  // nothing after the fault ran
}

TEST_F(GameOverTest, ADeferredCompletionWaitsWhilePaused) {
    // The 4 is a delay in game seconds: 3.0 pass before the pause, none during it, and 1.1 after
    // it make 4.1.
    result->StartSequence(result->CallLevelComplete(4));
    Run(3.0f);
    world.time().timeScale = 0.0f;  // paused
    Run(10.0f);
    EXPECT_FALSE(GameConstants::levelComplete);
    world.time().timeScale = 1.0f;
    Run(1.1f);
    EXPECT_TRUE(GameConstants::levelComplete);
}

TEST_F(GameOverTest, ADayIsDecidedOnceWhateverComesAfter) {
    // Two completions waiting at once, and a failure after them: the first is the day's outcome.
    GameConstants::levelNo = 2;
    // If the second call counted, it would pay for day three as well, since the first has already
    // raised levelNo to 3.
    result->LevelComplete();
    result->LevelComplete();
    GameConstants::levelFailed = true;
    result->LevelFailed();
    EXPECT_EQ(store->GetInt(key::cash), 1000 + 1000);
    EXPECT_EQ(GameConstants::levelNo, 3);
    EXPECT_EQ(store->GetInt(key::unlocklevel), 3);
    EXPECT_EQ(store->GetInt(key::rateus), 1);
    EXPECT_EQ(result->missionReward_Text->text, "1000");
    EXPECT_EQ(result->gameOverTitle_Text->text, "Level Complate");
    EXPECT_TRUE(result->next_Button->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("Level complete ignored: the day is already decided"));
    EXPECT_TRUE(engine::Log::Contains("Level failed ignored: the day is already decided"));
}

TEST_F(GameOverTest, LeavingTheDayEndsTheOutcomesStillWaiting) {
    GameConstants::levelNo = 1;
    result->StartSequence(result->CallLevelComplete(1));
    result->StartSequence(result->CallLevelFail(1));
    // Both sequences are due after one second, so running three seconds afterwards would show
    // either one that survived.
    result->LeaveDay();
    GameConstants::ResetAllStatic2();
    Run(3.0f);
    EXPECT_FALSE(GameConstants::isGameOver);
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_EQ(GameConstants::levelNo, 1);
    EXPECT_EQ(store->GetInt(key::cash), 1000);
    EXPECT_FALSE(result->gameOver_Dialog->activeSelf());
}

TEST_F(GameOverTest, TheRewardAndTheRateUsCounterStopAtTheTopOfTheirRange) {
    // A sum past the top of a 32-bit integer would wrap negative (and abort the sanitizer build).
    store->SetInt(key::cash, 2147483547);
    store->SetInt(key::rateus, 2147483647);
    Complete(1);
    EXPECT_EQ(store->GetInt(key::cash), 2147483647);
    EXPECT_EQ(result->TotalMissionReward_Text->text, "2147483647");
    EXPECT_EQ(store->GetInt(key::rateus), 2147483647);
}

}  // namespace
}  // namespace game::test
