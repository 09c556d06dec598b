/*
 * Checks that a bad index or an unset reference in scene data becomes a logged configuration fault
 * instead of a crash. The Picker component uses its fields without checking them, and the fault
 * leaves the hook, handler or sequence through an exception while the world carries on. The
 * fixture registers the type, gives it one level and clears the log, so the tests can count lines
 * from zero. The last test calls CheckedAt directly and catches the fault itself.
 */
#include <gtest/gtest.h>

#include "SceneTestTypes.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

/// Reads a scene array and a reference the way game handlers do, trusting the scene.
class Picker : public Component {
    EC_COMPONENT(Picker)
public:
    SceneArray<ObjectRef> levels;
    ObjectRef dialog;
    int index = 0;
    int reached = 0;

    // The counter goes up after the access, so a fault thrown by the index leaves reached
    // unchanged and it counts completed calls.
    void Pick() {
        levels[index]->SetActive(true);
        ++reached;
    }
    void Show() {
        dialog->SetActive(true);
        ++reached;
    }
    void OnFrame() override { Pick(); }
    // The wait puts the access to dialog into a later frame, so the fault arises while the world
    // resumes the sequence and not inside StartSequence.
    Sequence Later() {
        co_await NextFrame{};
        Show();
    }

    template <class B>
    static void Describe(B& b) {
        b.Field("levels", &Picker::levels).Field("dialog", &Picker::dialog).Handler("Pick", &Picker::Pick);
    }
};

class CheckedAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.registry().Register<Picker>();
        picker = &world.CreateObject("GameManager").AddComponent<Picker>();
        // With one entry index 0 is valid and 3 is outside, and dialog is left unset for the
        // missing reference test.
        picker->levels.items().push_back(ObjectRef(&world.CreateObject("Level1")));
        Log::Clear();
    }
    World world;
    Picker* picker = nullptr;
    QuietLog quiet;
};

TEST_F(CheckedAccessTest, IndexOutsideASceneArrayEndsTheHookWithOneLine) {
    picker->index = 3;
    world.Frame(0.016f);
    world.Frame(0.016f);
    EXPECT_EQ(picker->reached, 0);
    ASSERT_EQ(Log::Lines().size(), 2u);  // one line per failed hook, the game goes on
    EXPECT_EQ(Log::Lines()[0],
              "Configuration fault in GameManager (Picker.levels): index 3 is outside the array of 1 entry");
}

TEST_F(CheckedAccessTest, MissingReferenceInAHandlerOrASequenceIsLoggedNotFatal) {
    // Disabled, so that OnFrame does not call Pick in the frame below and reached stays at 1.
    // Invoke and the sequence still work on a disabled component.
    picker->SetEnabled(false);
    world.registry().Invoke(picker->object(), "Pick");  // index 0 is fine
    EXPECT_EQ(picker->reached, 1);

    picker->StartSequence(picker->Later());
    world.Frame(0.016f);
    EXPECT_EQ(picker->reached, 1);
    EXPECT_TRUE(Log::Contains("Configuration fault in GameManager (Picker.dialog): reference is missing"));
    // The sequence that faulted is dropped, so it is not resumed in later frames.
    EXPECT_EQ(world.sequences().running(), 0u);
}

TEST(CheckedAt, StaticTablesNameTheirField) {
    const int rewards[] = {500, 1000};
    EXPECT_EQ(CheckedAt(rewards, 1, "LevelConstants.levelReward"), 1000);
    try {
        // Index 10 in a table of two must throw. The FAIL after it is reached if CheckedAt returns
        // instead.
        CheckedAt(rewards, 10, "LevelConstants.levelReward");
        FAIL() << "no fault raised";
    } catch (const ConfigFault& f) {
        EXPECT_EQ(f.field(), "LevelConstants.levelReward");
        EXPECT_EQ(f.problem(), "index 10 is outside the array of 2 entries");
    }
}

}  // namespace
}  // namespace engine::test
