/*
 * Checks the day's countdown: how it formats time, when it warns with colour and beeps, and what
 * happens when it reaches zero. The tests put the day in play with Ok, start the timer, advance
 * time and then read the HUD text, the recorded sounds and the dialogs. Running out normally
 * freezes game time and offers a revive, but a day already waiting to complete goes on to its end.
 * The outcome flags are static members of GameConstants, shared by the timer and the screens
 * around it.
 */
#include "DayFixture.h"
#include "game/foundation/LevelConstants.h"

namespace game::test {
namespace {

TEST(CountdownFormat, WholeMinutesAColonAndTheSecondsRoundedHalfAwayFromZeroInTwoDigits) {
    const struct {
        float minutes, seconds;
        const char* text;
    } cases[] = {{1, 5.7f, "1:06"}, {0, 59, "0:59"}, {0, 10.7f, "0:11"},  {0, 9.5f, "0:10"},
                 {0, 0.4f, "0:00"}, {2, 0, "2:00"},  {0, 10.49f, "0:10"}, {12, 30.5f, "12:31"}};
    // The 30.5 case tells this rounding from half-to-even, which would give 30 instead of 31; 9.5
    // becomes 10 under both rules.
    for (const auto& c : cases) EXPECT_EQ(Countdown::Format(c.minutes, c.seconds), c.text) << c.seconds;
}

class CountdownTest : public DayFixture {
protected:
    void SetUp() override {
        DayFixture::SetUp();
        timer = &DayTimer();
        Steps(0.02f);  // the timer starts with the day's object
        // A marker no timer would write, so a test can tell an untouched text from a refreshed
        // one.
        timeText->text = "scene";
        audio->Clear();
        engine::Log::Clear();
    }
    /// The timer started in play with `seconds` left after the first step.
    void StartInPlay(float seconds) {
        // Ok comes first because it starts a timed day's timer with the day's own seconds, which
        // would replace `seconds`. One frame's time is added back because startTimer counts a step
        // at once.
        Ok();
        timer->startTimer(seconds + world.time().deltaTime);
    }
    bool Orange() const { return timeText->color == Countdown::kWarningColor; }

    Countdown* timer = nullptr;
};

TEST_F(CountdownTest, StartedInPlayTheFirstStepAlreadyCountsSoSixtySecondsShowZeroFiftyNine) {
    Ok();
    timer->startTimer(60.0f);
    // Just under 60 s are left, yet the text reads 0:59 and not 0:60. A second later just under 59
    // s round up to 0:59 again, so the text first changes after two seconds.
    EXPECT_EQ(timeText->text, "0:59");
    Steps(1.0f);
    EXPECT_EQ(timeText->text, "0:59");
    Steps(1.0f);
    EXPECT_EQ(timeText->text, "0:58");
    EXPECT_FALSE(Orange());
}

TEST_F(CountdownTest, StartedBeforeTheObjectiveIsAcknowledgedItHoldsAtZeroUntilPlayStarts) {
    timer->startTimer(60.0f);
    EXPECT_EQ(timeText->text, "0:00");
    Steps(2.0f);
    EXPECT_EQ(timeText->text, "0:00");
    // The text reads 0:00 before play, but the time left is kept whole: nothing is counted until
    // the objective is acknowledged.
    EXPECT_FLOAT_EQ(timer->timeLeft, 60.0f);
    Ok();
    Steps(2.0f);
    EXPECT_EQ(timeText->text, "0:58");
}

TEST_F(CountdownTest, TheObjectivesOkStartsATimedDaysTimerWithItsSeconds) {
    GameConstants::levelNo = 1;
    Ok();
    EXPECT_TRUE(play->timer_UI->activeSelf());
    EXPECT_FALSE(timer->stop);
    // Day 1 takes entry 0 of the table. The tolerance covers the step that is counted as soon as
    // the timer starts.
    EXPECT_NEAR(timer->timeLeft, static_cast<float>(LevelConstants::levelTime[0]), 0.05f);
    EXPECT_EQ(timeText->text, "0:59");
}

TEST_F(CountdownTest, ADayWhoseTimerMayNotCountKeepsItHiddenAndStill) {
    timer->stratCountDown = false;
    Ok();
    Steps(1.0f);
    EXPECT_FALSE(play->timer_UI->activeSelf());
    EXPECT_TRUE(timer->stop);
    EXPECT_EQ(timeText->text, "scene");
}

TEST_F(CountdownTest, UnderElevenSecondsTheTextTurnsOrangeAndARefreshAtTenPointSevenShowsZeroEleven) {
    StartInPlay(11.5f);
    EXPECT_FALSE(Orange());
    EXPECT_EQ(Beeps(), 0u);
    Steps(0.48f);  // 11.02 left: at 11 or more nothing warns yet
    EXPECT_FALSE(Orange());
    EXPECT_EQ(Beeps(), 0u);

    // The warning goes by the raw time, not by the rounded text: 11.02 s and 10.7 s both show
    // 0:11, but only the second is below 11. Starting the timer refreshes colour, text and sound
    // by itself, so no step is needed before the checks.
    timer->startTimer(10.7f + world.time().deltaTime);
    EXPECT_TRUE(Orange());
    EXPECT_TRUE(timer->warning());
    EXPECT_EQ(timeText->text, "0:11");  // the display rounds
    EXPECT_EQ(Beeps(), 1u);             // the first beep as soon as less than 11 s are left
}

TEST_F(CountdownTest, InTheWarningItBeepsOnceASecondOfGameTimeButNotWhilePaused) {
    StartInPlay(10.0f);
    Steps(2.5f);
    EXPECT_EQ(Beeps(), 3u);  // at 0, 1 and 2 s
    play->PauseButton_OnClick();
    Run(3.0f);
    EXPECT_EQ(Beeps(), 3u);
    const std::string shown = timeText->text;
    play->ResumeButton_OnClick();
    // The pause came at 2.5 s of game time, so this second runs from 2.5 to 3.5 and takes in just
    // the beep due at 3 s.
    Steps(1.0f);
    EXPECT_EQ(Beeps(), 4u);
    EXPECT_NE(timeText->text, shown);
}

TEST_F(CountdownTest, NoBeepAfterTheDayEndsAndTheTextStaysOrange) {
    StartInPlay(8.0f);
    Steps(1.5f);
    const size_t before = Beeps();
    result->LevelComplete();
    // About 6.5 s were left when the day ended, so a timer still warning would have beeped about
    // three times here.
    Steps(3.0f);
    EXPECT_EQ(Beeps(), before);
    EXPECT_TRUE(Orange());
}

TEST_F(CountdownTest, TimeRunningOutOpensTheReviveDialogWithGameTimeStopped) {
    StartInPlay(1.5f);
    Steps(2.0f);
    EXPECT_TRUE(timer->stop);
    EXPECT_TRUE(result->revive_Dialog->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(GameConstants::isGameStarted);
    EXPECT_FALSE(play->gamePlay_UI->activeSelf());
    const size_t beeps = Beeps();
    const std::string shown = timeText->text;
    Run(3.0f);
    EXPECT_EQ(Beeps(), beeps);  // game time stands still
    EXPECT_EQ(timeText->text, shown);
    EXPECT_FALSE(GameConstants::isGameOver);
}

TEST_F(CountdownTest, DecliningTheReviveEndsTheDayAsLateWithNoReward) {
    StartInPlay(1.0f);
    Steps(1.5f);
    ASSERT_TRUE(result->revive_Dialog->activeSelf());
    result->Revive_No();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(Title(), "YOU ARE LATE!");
    EXPECT_TRUE(GameConstants::timeup);
    EXPECT_EQ(store->GetInt(key::cash), 1000);
    const size_t beeps = Beeps();
    // Game time runs again after the refusal, so a steady beep count means the timer is silent and
    // not merely frozen.
    Steps(3.0f);
    EXPECT_EQ(Beeps(), beeps);
}

TEST_F(CountdownTest, ARevivePutsTheDayBackInPlayWithThirtySecondsMore) {
    StartInPlay(1.0f);
    Steps(1.5f);
    ASSERT_TRUE(result->revive_Dialog->activeSelf());
    result->Revive_Yes();
    EXPECT_FALSE(result->revive_Dialog->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(GameConstants::isGameStarted);
    EXPECT_TRUE(play->gamePlay_UI->activeSelf());
    EXPECT_FALSE(timer->stop);
    // With the time scale at 0 the frame's delta is 0, so the step counted at the start takes
    // nothing off. That is why this shows 0:30 where a start in play would show a second less.
    EXPECT_EQ(timeText->text, "0:30");  // counted from a stopped frame
    EXPECT_FALSE(Orange());
    const size_t beeps = Beeps();
    Steps(5.0f);
    EXPECT_EQ(Beeps(), beeps);  // out of the warning
    EXPECT_EQ(timeText->text, "0:25");
    EXPECT_FALSE(GameConstants::isGameOver);
}

TEST_F(CountdownTest, TimeRunningOutWhileThePaidDayWaitsToCompleteOffersNoReviveAndBeepsUntilItEnds) {
    StartInPlay(1.0f);
    play->BuyItemButton_OnClick();  // completes 4 s later
    // The timer runs out about 1 s after the purchase and the day completes at 4 s. The checks at
    // 2 s and 3 s fall in between, and the one at 4.5 s comes just after completion.
    Steps(2.0f);
    EXPECT_TRUE(timer->stop);
    EXPECT_FALSE(result->revive_Dialog->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    const size_t beforeEnd = Beeps();
    Steps(1.0f);
    EXPECT_GT(Beeps(), beforeEnd);  // time is up, the day goes on: the beeps too
    Steps(1.5f);
    EXPECT_TRUE(GameConstants::levelComplete);
    EXPECT_FALSE(GameConstants::timeup);
    const size_t atEnd = Beeps();
    Steps(3.0f);
    EXPECT_EQ(Beeps(), atEnd);
}

TEST_F(CountdownTest, AZoneThatFiredThenAPauseAndResumeLetTimeRunOutWithoutARevive) {
    ZoneAt<DeliveryDestination>("Doorstep", {0.0f, 1.0f, 0.0f}, {8.0f, 3.0f, 8.0f});
    StartInPlay(0.5f);
    Vehicle("Car", {0.0f, 0.6f, 0.0f});
    // The car already stands inside the zone, so these 0.2 s are enough to fire it and leave about
    // 0.3 s on the timer. After the resume that runs out before the pending completion, which must
    // still happen exactly once.
    Steps(0.2f);
    ASSERT_EQ(engine::Log::Count("Calling Level Complete"), 1u);
    play->PauseButton_OnClick();
    play->ResumeButton_OnClick();  // in play again, with the timer counting
    Steps(2.0f);
    EXPECT_TRUE(timer->stop);
    EXPECT_FALSE(result->revive_Dialog->activeSelf());
    EXPECT_TRUE(GameConstants::levelComplete);
    EXPECT_EQ(engine::Log::Count("On Level Complete: 1"), 1u);
    EXPECT_EQ(Title(), "Level Complate");
}

}  // namespace
}  // namespace game::test
