/*
 * Loads a small UI scene from JSON, feeds it pointer events in screen pixels and checks the
 * stick's axes, the knob's place and whether the touch was consumed. A test calls Load first, as
 * it builds the world and fills the stick, base and knob pointers. Pointer then queues one event
 * and runs a frame, so its effect can be read straight after. The tests cover a fixed base, a
 * touch outside the area and a floating base that is reset in the middle of a drag.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/kit/joystick/Joystick.h"
#include "engine/kit/joystick/JoystickModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine::test {
namespace {

// A 400x400 touch area at the bottom left of a 1280x720 canvas; the 200x200 base sits in its middle,
// so at scale 1 the base centre is (200, 200) and its radius 100 pixels.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform",
      "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [
    {"name": "Stick", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 400]},
       {"type": "Joystick", "background": "/Canvas/Stick/Base", "handle": "/Canvas/Stick/Base/Knob", "floating": FLOATING}],
     "children": [
       {"name": "Base", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}],
        "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]}]}]}]}]}]})";

class JoystickTest : public ::testing::Test {
protected:
    void Load(bool floating) {
        InstallUi(world);
        InstallKitJoystick(world);
        world.screen() = {1280, 720};
        std::string text = kScene;
        // The search is case-sensitive, so it passes over the "floating" key and finds the
        // eight-letter placeholder. The word put in has no quotes, which makes it a JSON boolean.
        text.replace(text.find("FLOATING"), 8, floating ? "true" : "false");
        const Result<> r = world.scenes().LoadSceneText(text, "joystick-test");
        ASSERT_TRUE(r) << r.error();
        world.Frame(0.02f);
        stick = world.Find("Canvas/Stick")->GetComponent<Joystick>();
        base = world.Find("Canvas/Stick/Base")->GetComponent<RectTransform>();
        knob = world.Find("Canvas/Stick/Base/Knob")->GetComponent<RectTransform>();
    }
    void Pointer(PointerEvent::Type type, glm::vec2 at) {
        world.Get<Input>()->QueuePointer(type, 0, at);
        // One frame for each event keeps a press, a move and a release from being handled
        // together, and leaves this event first in pointerEvents().
        world.Frame(0.02f);
    }

    World world;
    Joystick* stick = nullptr;
    RectTransform* base = nullptr;
    RectTransform* knob = nullptr;
};

TEST_F(JoystickTest, DraggingFromTheBaseGivesAxesInRangeAndMovesTheKnob) {
    Load(false);
    Pointer(PointerEvent::Type::Down, {200.0f, 200.0f});
    EXPECT_TRUE(stick->held());
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    EXPECT_TRUE(world.Get<Input>()->pointerEvents()[0].consumed);

    struct Case {
        glm::vec2 at;
        glm::vec2 expected;
    };
    // Expected values are the offset from (200, 200) divided by the radius of 100. For (302, 302)
    // the offset is (102, 102), about 144 long, so it is scaled to length 1 and each axis reads
    // 0.7071. For (202, 201) it is about 2 pixels, some 0.02 of the radius, and reads zero.
    const Case cases[] = {
        {{250.0f, 200.0f}, {0.5f, 0.0f}},   // half way right
        {{200.0f, 100.0f}, {0.0f, -1.0f}},  // full down
        {{600.0f, 200.0f}, {1.0f, 0.0f}},   // beyond the rim: clamped to length 1
        {{302.0f, 302.0f}, {0.7071f, 0.7071f}}, {{202.0f, 201.0f}, {0.0f, 0.0f}},  // inside the dead zone
    };
    for (const Case& c : cases) {
        Pointer(PointerEvent::Type::Move, c.at);
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-3f) << c.at.x << "," << c.at.y;
    }
    Pointer(PointerEvent::Type::Move, {250.0f, 200.0f});
    EXPECT_NEAR(knob->anchoredPosition().x, 50.0f, 1e-3f);
    // Dragged far, the 80 px knob stops where its rim meets the rim of the 200 px base.
    for (const glm::vec2 far : {glm::vec2(900.0f, 200.0f), glm::vec2(-300.0f, -300.0f)}) {
        Pointer(PointerEvent::Type::Move, far);
        // 60 is the base radius of 100 less the knob radius of 40. The second point is diagonal,
        // so a limit put on each axis separately would fail here.
        EXPECT_NEAR(glm::length(knob->anchoredPosition()), 60.0f, 1e-3f);
        EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4f);
    }

    Pointer(PointerEvent::Type::Up, {250.0f, 200.0f});
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0.0f));
}

TEST_F(JoystickTest, TouchesOutsideTheAreaAreLeftToOthers) {
    Load(false);
    // The touch area ends at 400 on both axes, so this press misses it.
    Pointer(PointerEvent::Type::Down, {900.0f, 500.0f});
    EXPECT_FALSE(stick->held());
    EXPECT_FALSE(world.Get<Input>()->pointerEvents()[0].consumed);
}

TEST_F(JoystickTest, ResetPutsStickAndBaseAtRestWithBothAxesZeroUntilTouchedAgain) {
    Load(true);
    // Read before any touch, as the floating base moves on the press and Reset must bring it back
    // here.
    const glm::vec2 rest = base->anchoredPosition();
    Pointer(PointerEvent::Type::Down, {100.0f, 300.0f});  // floating: the base jumps under the finger
    EXPECT_NEAR(base->ScreenRect().center().x, 100.0f, 1e-3f);
    Pointer(PointerEvent::Type::Move, {180.0f, 300.0f});
    // With the base centred at x = 100 the drag is 80 pixels, about 0.8. Had the base stayed at
    // 200, the axis would be negative.
    EXPECT_GT(stick->Horizontal(), 0.7f);

    stick->Reset();
    // No frame runs between Reset and these checks, so it has to take effect at once.
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_EQ(stick->Vertical(), 0.0f);
    EXPECT_EQ(base->anchoredPosition(), rest);
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0.0f));
    // The finger still moving after the reset no longer drives the stick.
    Pointer(PointerEvent::Type::Move, {190.0f, 300.0f});
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    Pointer(PointerEvent::Type::Up, {190.0f, 300.0f});

    // A new press is what gives control back. The base centres on it, and 90 pixels up gives about
    // 0.9.
    Pointer(PointerEvent::Type::Down, {200.0f, 200.0f});
    Pointer(PointerEvent::Type::Move, {200.0f, 290.0f});
    EXPECT_GT(stick->Vertical(), 0.8f);
}

}  // namespace
}  // namespace engine::test
