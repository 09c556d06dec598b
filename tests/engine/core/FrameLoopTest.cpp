/*
 * Pins down what one World::Frame call does and in which order. Components and subsystems note
 * their calls in a counter, in the shared journal or in a log passed by reference, and the tests
 * compare these with exact lists. Covered are the number of physics steps owed by scaled time, the
 * order of hooks across objects, frame hooks tied to drawing, and subsystems added or replaced
 * while they are being walked.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct StepCounter : Component {
    int steps = 0;
    float seenDelta = 0.0f;
    void OnPhysicsStep() override {
        ++steps;
        // Read inside the step, because there Delta() gives the fixed step of 0.02 s whatever the
        // frame time was.
        seenDelta = world().time().Delta();
    }
};

// One row of the table. The expected steps are frames times frameTime times timeScale divided by
// 0.02: ten frames of 0.01 s at scale 1 owe 0.1 s, which makes 5 steps. A single frame of 5 s
// would owe 250 but is held to 5.
struct Case {
    float frameTime;
    float timeScale;
    int frames;
    int expectedSteps;
    // GoogleTest finds this function by argument lookup and uses it to describe the row when a
    // case fails.
    friend void PrintTo(const Case& c, std::ostream* os) {
        *os << c.frames << " frames of " << c.frameTime << " s at scale " << c.timeScale;
    }
};

class PhysicsStepCount : public ::testing::TestWithParam<Case> {};

TEST_P(PhysicsStepCount, RunsAsManyStepsAsScaledTimeOwes) {
    const Case c = GetParam();
    World world;
    world.time().timeScale = c.timeScale;
    auto& counter = world.CreateObject("C").AddComponent<StepCounter>();
    for (int i = 0; i < c.frames; ++i) world.Frame(c.frameTime);
    EXPECT_EQ(counter.steps, c.expectedSteps);
    // A paused case runs no step, so seenDelta keeps its initial 0 and there is nothing to
    // compare.
    if (c.expectedSteps > 0) {
        EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsStepCount,
                         ::testing::Values(Case{0.02f, 1.0f, 10, 10},  // one step a frame
                                           Case{0.1f, 1.0f, 1, 5},     // several in one frame
                                           Case{0.01f, 1.0f, 10, 5},   // every other frame
                                           Case{1.0f / 60, 1.0f, 60, 50},
                                           Case{0.02f, 0.5f, 10, 5},   // slowed time
                                           Case{0.02f, 2.0f, 10, 20},  // fast time
                                           Case{0.02f, 0.0f, 100, 0},  // paused: none at all
                                           Case{5.0f, 1.0f, 1, 5}));   // a stall is capped

TEST(FrameLoop, HooksRunInFrameOrder) {
    World world;
    test::Journal().clear();
    SceneObject& a = world.CreateObject("A");
    a.AddComponent<test::Recorder>();
    SceneObject& b = world.CreateObject("B");
    b.AddComponent<test::Recorder>();
    // Adding the components already wrote create and enable entries, which are dropped here so
    // that the list below holds the frame alone.
    test::Journal().clear();
    world.Frame(0.02f);
    // Each phase visits both objects before the next phase begins, and 0.02 s owes exactly one
    // physics step.
    EXPECT_EQ(test::Journal(), (std::vector<std::string>{"A:start", "B:start", "A:physics", "B:physics",
                                                         "A:frame", "B:frame", "A:late", "B:late"}));
}

/// Counts its frame hooks, declared as only for the picture or not, and notes them in the journal.
struct Picture : Component {
    // The flag is read once, on creation, so it has to be set before the object first becomes
    // active.
    void OnCreate() override { FrameHookOnlyWhenDrawn(onlyWhenDrawn); }
    void OnFrame() override {
        ++frames;
        test::Journal().push_back(object().name() + ":picture");
    }
    bool onlyWhenDrawn = true;
    int frames = 0;
};

TEST(FrameLoop, APictureOnlyFrameHookRunsWhileDrawnAfterTheOthers) {
    World world;
    world.SetDrawn(false);
    auto make = [&](const char* name, bool onlyWhenDrawn) -> Picture& {
        SceneObject& o = world.CreateObject(name);
        // Adding a component to an active object would run OnCreate at once, with the flag still
        // at its default. Keeping the object inactive until the flag is set delays that call.
        o.SetActive(false);
        Picture& p = o.AddComponent<Picture>();
        p.onlyWhenDrawn = onlyWhenDrawn;
        o.SetActive(true);
        return p;
    };
    Picture& picture = make("A", true);
    Picture& always = make("B", false);
    world.CreateObject("C").AddComponent<test::Recorder>();
    // With drawing off the picture-only hook is skipped altogether, while the ordinary one runs in
    // all three frames.
    for (int i = 0; i < 3; ++i) world.Frame(0.02f);
    EXPECT_EQ(picture.frames, 0);
    EXPECT_EQ(always.frames, 3);

    world.SetDrawn(true);
    test::Journal().clear();
    world.Frame(0.02f);
    // A was created first, yet its hook comes after B and C, since picture-only hooks follow the
    // ordinary frame hooks and precede the late ones. C has no start entry because it started in
    // the earlier frames.
    EXPECT_EQ(test::Journal(),
              (std::vector<std::string>{"C:physics", "B:picture", "C:frame", "A:picture", "C:late"}));
    // Switched off and on, and with its neighbours going, it keeps its place in its own list.
    picture.SetEnabled(false);
    world.Frame(0.02f);
    EXPECT_EQ(picture.frames, 1);
    // B leaves the list of ordinary hooks while A is switched off. A then counts two more frames,
    // going from 1 to 3, so neither change disturbed its own entry.
    world.Destroy(always);
    picture.SetEnabled(true);
    for (int i = 0; i < 2; ++i) world.Frame(0.02f);
    EXPECT_EQ(picture.frames, 3);
    world.Destroy(picture.object());
    world.Frame(0.02f);
    EXPECT_EQ(world.Find("A"), nullptr);
}

TEST(FrameLoop, GameTimeAdvancesByScaledFrameTime) {
    World world;
    world.time().timeScale = 0.5f;
    for (int i = 0; i < 10; ++i) world.Frame(0.1f);
    // Ten frames of 0.1 s make 1.0 s unscaled and, at scale 0.5, 0.5 s of game time. The sums of
    // floats are compared with a tolerance.
    EXPECT_NEAR(world.time().time, 0.5, 1e-5);
    EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.05f);
    EXPECT_EQ(world.frame(), 10u);
}

/// Notes its input phase; the first one also adds another subsystem from inside the walk.
struct Noting : Subsystem {
    Noting(std::vector<std::string>& log, std::string name, Phase phase)
        : log(log), name(std::move(name)), at(phase) {}
    Phase phase() const override { return at; }
    void OnInput(World& world) override {
        log.push_back(name);
        // The lookup goes by exact type: the running First is not found as a Noting, so the
        // addition happens, and in the next frame the new one is found and nothing more is added.
        if (name == "A" && !world.Get<Noting>()) world.AddSubsystem<Noting>(log, "early", Phase::Input);
    }
    std::vector<std::string>& log;
    std::string name;
    Phase at;
};
// A type of its own, because adding a second subsystem of the same type would replace the one
// already there.
struct First : Noting {
    using Noting::Noting;
};

TEST(FrameLoop, ASubsystemAddedDuringTheWalkComesLastThenInItsPlace) {
    World world;
    std::vector<std::string> log;
    world.AddSubsystem<First>(log, "A", Phase::Physics);
    world.Frame(0.016f);
    world.Frame(0.016f);
    // In the first frame the newcomer is called after A, although its Input phase comes before
    // Physics. In the second frame it stands in phase order, ahead of A.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "early", "early", "A"}));
}

/// Notes the per-frame hooks its type overrides; which those are differs from type to type.
struct Hooked : Subsystem {
    Hooked(std::vector<std::string>& log, std::string name, Phase phase)
        : log(log), name(std::move(name)), at(phase) {}
    Phase phase() const override { return at; }
    // Entries read hook first and then name, as in "step old", so one list shows both the order of
    // the hooks and the order within each.
    void Note(const char* hook) { log.push_back(std::string(hook) + " " + name); }
    std::vector<std::string>& log;
    std::string name;
    Phase at;
};
struct InputOnly : Hooked {
    using Hooked::Hooked;
    void OnInput(World&) override { Note("input"); }
};
struct StepAndRender : Hooked {
    using Hooked::Hooked;
    void OnPhysicsStep(World&) override { Note("step"); }
    void OnRender(World&) override { Note("render"); }
};
struct AllHooks : Hooked {
    using Hooked::Hooked;
    void OnInput(World& world) override {
        Note("input");
        // Replaced during the walk: the new one is called in the old one's place from now on.
        if (name == "all" && replace) world.AddSubsystem<StepAndRender>(log, "new", Phase::Script);
    }
    void OnPhysicsStep(World&) override { Note("step"); }
    void OnRender(World&) override { Note("render"); }
    bool replace = false;
};
struct Inherited : AllHooks {  // overrides nothing itself, yet has every hook of its base
    using AllHooks::AllHooks;
};

TEST(FrameLoop, EachSubsystemIsCalledForTheHooksItOverridesInPhaseOrder) {
    World world;
    std::vector<std::string> log;
    world.AddSubsystem<AllHooks>(log, "all", Phase::Physics);
    world.AddSubsystem<InputOnly>(log, "input", Phase::Widgets);
    world.AddSubsystem<StepAndRender>(log, "old", Phase::Script);
    world.AddSubsystem<Inherited>(log, "inherited", Phase::Render);
    world.Frame(0.02f);  // one physics step
    // The subsystems were added as all, input, old and inherited, but are called by phase. The one
    // that overrides just OnInput is absent from the step and render parts.
    EXPECT_EQ(log,
              (std::vector<std::string>{"input input", "input all", "input inherited", "step old", "step all",
                                        "step inherited", "render old", "render all", "render inherited"}));
    log.clear();
    // The swap happens during the input walk, before the step and render parts of the same frame,
    // so "new" already stands in both where "old" was.
    world.Get<AllHooks>()->replace = true;
    world.Frame(0.02f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"input input", "input all", "input inherited", "step new", "step all",
                                        "step inherited", "render new", "render all", "render inherited"}));
}

}  // namespace
}  // namespace engine
