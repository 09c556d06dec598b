#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

/// Hosts test sequences and counts their steps.
class Host : public Component {
public:
    int steps = 0;
    int repeats = 0;

    Sequence WaitThenStep(float seconds) {
        ++steps;
        co_await Wait{seconds};
        ++steps;
    }
    Sequence EveryFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++steps;
            co_await NextFrame{};
        }
    }
    /// Counts a step a frame and stops the sequence `target` at its `at`-th step (itself, if that is it).
    Sequence StopsAt(int at, const SequenceId& target) {
        for (int i = 1;; ++i) {
            ++steps;
            if (i == at) StopSequence(target);
            co_await NextFrame{};
        }
    }
    /// Restarts itself as its last step, like a repeating delay.
    Sequence Repeating(int times) {
        co_await Wait{0.1f};
        ++repeats;
        if (repeats < times) StartSequence(Repeating(times));
    }
};

class SequenceTest : public ::testing::Test {
protected:
    Host& MakeHost(const char* name = "H") { return world.CreateObject(name).AddComponent<Host>(); }
    void Run(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
    World world;
};

TEST_F(SequenceTest, RunsSynchronouslyUpToItsFirstWait) {
    Host& h = MakeHost();
    h.StartSequence(h.WaitThenStep(1.0f));
    EXPECT_EQ(h.steps, 1);
    EXPECT_EQ(world.sequences().running(), 1u);
}

TEST_F(SequenceTest, ScaledWaitEndsInTheFirstFrameAtOrPastItsTime) {
    Host& h = MakeHost();
    h.StartSequence(h.WaitThenStep(0.1f));
    Run(4, 0.025f);  // 0.1 s of game time, in the frame that reaches it
    EXPECT_EQ(h.steps, 2);

    Host& slow = MakeHost("S");
    world.time().timeScale = 0.5f;
    slow.StartSequence(slow.WaitThenStep(0.1f));
    Run(7, 0.025f);  // 0.0875 s of game time
    EXPECT_EQ(slow.steps, 1);
    Run(1, 0.025f);
    EXPECT_EQ(slow.steps, 2);
}

TEST_F(SequenceTest, WaitAtTimeScaleZeroHoldsUntilTheScaleRises) {
    Host& h = MakeHost();
    world.time().timeScale = 0.0f;
    h.StartSequence(h.WaitThenStep(0.05f));
    Run(500);
    EXPECT_EQ(h.steps, 1);
    world.time().timeScale = 1.0f;
    Run(3);
    EXPECT_EQ(h.steps, 2);
}

TEST_F(SequenceTest, ManyWaitsEachEndInTheirOwnFrameWhileOthersStartAndStopAroundThem) {
    // Frames of 0.02 s: a wait of 0.1 s ends in the 5th frame after it began.
    Host& a = MakeHost("A");
    Host& b = MakeHost("B");
    Host& c = MakeHost("C");
    a.StartSequence(a.WaitThenStep(0.5f));
    b.StartSequence(b.WaitThenStep(0.1f));
    const SequenceId stopped = c.StartSequence(c.WaitThenStep(0.3f));
    std::vector<std::pair<const char*, int>> ended;
    auto note = [&](const char* name, const Host& h, int frame) {
        if (h.steps == 2) ended.emplace_back(name, frame);
    };
    Host& late = MakeHost("Late");
    Host& ticking = MakeHost("Ticking");
    for (int frame = 1; frame <= 30; ++frame) {
        if (frame == 8) late.StartSequence(late.WaitThenStep(0.06f));  // after b's, before a's
        if (frame == 9) c.StopSequence(stopped);
        if (frame == 12) ticking.StartSequence(ticking.EveryFrame(3));
        const int before[] = {a.steps, b.steps, late.steps};
        Run(1);
        if (a.steps != before[0]) note("A", a, frame);
        if (b.steps != before[1]) note("B", b, frame);
        if (late.steps != before[2]) note("Late", late, frame);
    }
    const std::vector<std::pair<const char*, int>> expected = {{"B", 5}, {"Late", 10}, {"A", 25}};
    ASSERT_EQ(ended.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(ended[i].first, expected[i].first);
        EXPECT_EQ(ended[i].second, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(c.steps, 1);  // stopped before its wait ended
    EXPECT_EQ(ticking.steps, 3);
    EXPECT_EQ(world.sequences().running(), 0u);
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrameNeverInTheStartingFrame) {
    Host& h = MakeHost();
    h.StartSequence(h.EveryFrame(3));
    EXPECT_EQ(h.steps, 1);
    Run(1);
    EXPECT_EQ(h.steps, 2);
    Run(5);
    EXPECT_EQ(h.steps, 3);
    EXPECT_EQ(world.sequences().running(), 0u);
}

TEST_F(SequenceTest, EndsWhenTheHostObjectIsDeactivatedButNotWhenOnlyDisabled) {
    Host& disabled = MakeHost("D");
    disabled.StartSequence(disabled.WaitThenStep(0.05f));
    disabled.SetEnabled(false);

    SceneObject& parent = world.CreateObject("P");
    Host& deactivated = world.CreateObject("C", &parent).AddComponent<Host>();
    deactivated.StartSequence(deactivated.WaitThenStep(0.05f));
    parent.SetActive(false);
    parent.SetActive(true);  // re-activation does not bring it back

    Run(10);
    EXPECT_EQ(disabled.steps, 2);
    EXPECT_EQ(deactivated.steps, 1);
}

TEST_F(SequenceTest, SaysWhetherASequenceIsStillRunningHoweverItEnds) {
    Host& done = MakeHost("Done");
    const SequenceId finishing = done.StartSequence(done.WaitThenStep(0.05f));
    Host& kept = MakeHost("Kept");
    const SequenceId disabledOnly = kept.StartSequence(kept.WaitThenStep(1.0f));
    Host& gone = MakeHost("Gone");
    const SequenceId deactivated = gone.StartSequence(gone.WaitThenStep(1.0f));
    EXPECT_TRUE(world.sequences().IsRunning(finishing));
    kept.SetEnabled(false);
    gone.object().SetActive(false);
    gone.object().SetActive(true);
    EXPECT_TRUE(world.sequences().IsRunning(disabledOnly));
    EXPECT_FALSE(world.sequences().IsRunning(deactivated));
    Run(5);
    EXPECT_FALSE(world.sequences().IsRunning(finishing));
    EXPECT_TRUE(world.sequences().IsRunning(disabledOnly));
    EXPECT_FALSE(world.sequences().IsRunning(0));
}

TEST_F(SequenceTest, EndsWhenTheHostIsDestroyed) {
    Host& h = MakeHost();
    h.StartSequence(h.WaitThenStep(0.05f));
    world.Destroy(h.object());
    Run(10);  // would touch freed memory under the sanitizers if it resumed
    EXPECT_EQ(world.sequences().running(), 0u);
}

TEST_F(SequenceTest, NotStartedOnAnInactiveObject) {
    QuietLog quiet;
    Host& h = MakeHost();
    h.object().SetActive(false);
    EXPECT_EQ(h.StartSequence(h.WaitThenStep(0.05f)), 0u);
    EXPECT_EQ(h.steps, 0);
    EXPECT_TRUE(Log::ContainsPrefix("Sequence not started: H"));
}

TEST_F(SequenceTest, SequenceThatRestartsItselfAsItsLastStepRepeats) {
    Host& h = MakeHost();
    h.StartSequence(h.Repeating(5));
    Run(40);  // 0.8 s: five waits of 0.1 s, each starting in the frame the last one ended
    EXPECT_EQ(h.repeats, 5);
    EXPECT_EQ(world.sequences().running(), 0u);
}

TEST_F(SequenceTest, StoppingAllEndsThemAndAFreshOneStillRuns) {
    Host& h = MakeHost();
    h.StartSequence(h.WaitThenStep(0.05f));
    h.StartSequence(h.WaitThenStep(0.05f));
    h.StopAllSequences();
    h.StartSequence(h.WaitThenStep(0.05f));
    Run(5);
    EXPECT_EQ(h.steps, 4);  // three starts, one finish
}

TEST_F(SequenceTest, StoppingOneByIdEndsOnlyThatOne) {
    Host& h = MakeHost();
    const SequenceId first = h.StartSequence(h.WaitThenStep(0.05f));
    h.StartSequence(h.WaitThenStep(0.05f));
    h.StopSequence(first);
    EXPECT_EQ(world.sequences().running(), 1u);
    Run(5);
    EXPECT_EQ(h.steps, 3);  // two starts, one finish
    h.StopSequence(first);  // already gone: nothing happens
    h.StopSequence(0);      // the id of a sequence that never started
    EXPECT_EQ(world.sequences().running(), 0u);
}

TEST_F(SequenceTest, ASequenceThatStopsItselfEndsAfterThatStep) {
    Host& h = MakeHost();
    SequenceId self = 0;
    self = h.StartSequence(h.StopsAt(3, self));
    Run(10);  // would resume a freed frame under the sanitizers if the stop were lost
    EXPECT_EQ(h.steps, 3);
    EXPECT_EQ(world.sequences().running(), 0u);
}

TEST_F(SequenceTest, AStepThatStopsALaterSequenceEndsItBeforeItsTurnInTheSamePass) {
    Host& stopper = MakeHost("S");
    Host& victim = MakeHost("V");
    SequenceId target = 0;
    stopper.StartSequence(stopper.StopsAt(2, target));
    target = victim.StartSequence(victim.EveryFrame(100));
    Run(1);  // the stopper's second step comes first in the pass and stops the victim
    Run(5);
    EXPECT_EQ(victim.steps, 1);
    EXPECT_EQ(world.sequences().running(), 1u);  // the stopper goes on
}

}  // namespace
}  // namespace engine
