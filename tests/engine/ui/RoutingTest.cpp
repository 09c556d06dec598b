/*
 * Checks how pointer and key events reach buttons, from hit testing through press, hold, release
 * and click to the bound handlers. A test loads a scene from JSON pieced together by the fixture's
 * string helpers, queues input and runs a frame, which is what handles the queued events. Results
 * are read back from the Recorder's ordered call log, from a button's isHeld() and from the
 * consumed flag of an event. The log keeps growing during a test, so some tests clear it between
 * stages.
 */
#include <functional>
#include <utility>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRouter.h"
#include "engine/ui/UiTap.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;
using Type = PointerEvent::Type;

// Both optional parts are raw JSON. A string argument must bring its own quotes, as in R"("A")",
// and more must start with a comma because it is pasted straight after the onClick array.
std::string ClickButton(const std::string& handler, const std::string& arg = "",
                        const std::string& more = "") {
    return R"({"type": "Button", "onClick": [)" + Bind(handler, arg) + "]" + more + "}";
}

class RoutingTest : public UiTest {};

TEST_F(RoutingTest, TheTopmostActiveWidgetTakesTheTap) {
    // B overlaps A's right half and is drawn later; Cover (a higher canvas, earlier in the scene) hides
    // both until it is switched off. Point (150, 50) is in both A and B, (50, 50) in A only.
    Load(Canvas("Cover", Widget("Panel", {0, 0}, {400, 400}, R"({"type": "Image"})"), 1) + ", " +
         Canvas("UI", Widget("A", {0, 0}, {200, 100}, ClickButton("Word", R"("A")")) + ", " +
                          Widget("Group", {0, 0}, {400, 400}, "",
                                 Widget("B", {100, 0}, {200, 100}, ClickButton("Word", R"("B")")))));
    // Down and Up are queued before one Step, so the whole tap is handled within a single frame.
    auto tapAt = [&](glm::vec2 p) {
        input().QueuePointer(Type::Down, 0, p);
        input().QueuePointer(Type::Up, 0, p);
        Step();
    };
    // Cover's Image has no handler, so an empty log shows that it took the tap and passed nothing
    // down to A or B.
    tapAt({150, 50});
    EXPECT_EQ(log->calls, Calls{});

    Obj("Cover").SetActive(false);
    tapAt({150, 50});
    tapAt({50, 50});
    Obj("UI/Group").SetActive(false);  // a hidden parent hides its children from taps
    tapAt({150, 50});
    tapAt({250, 50});
    // Four taps give three calls. With Group hidden, (150, 50) falls through to A, while (250, 50)
    // lies past A's right edge at 200 and reaches nothing.
    EXPECT_EQ(log->calls, (Calls{"Word:B", "Word:A", "Word:A"}));
}

TEST_F(RoutingTest, ANonInteractableButtonIgnoresTapsButStillBlocksThem) {
    // Next has the same rectangle as Under and comes later, so it lies on top and is the one that
    // is hit.
    Load(Canvas("UI", Widget("Under", {0, 0}, {100, 100}, ClickButton("Word", R"("under")")) + ", " +
                          Widget("Next", {0, 0}, {100, 100},
                                 ClickButton("Word", R"("next")", R"(, "interactable": false)"))));
    // Tap reports true even for a button that will not react, so its result must not be read as
    // proof that a handler ran.
    ASSERT_TRUE(ui::Tap(world, Obj("UI/Next")));
    Step();
    EXPECT_EQ(log->calls, Calls{});
    // The event counts as consumed although nobody was called; that is how the disabled button
    // keeps the tap from Under.
    EXPECT_TRUE(input().pointerEvents().at(0).consumed);

    // The flag takes effect on the next tap, with no reload of the scene.
    Obj("UI/Next").GetComponent<Button>()->interactable = true;
    ui::Tap(world, Obj("UI/Next"));
    Step();
    EXPECT_EQ(log->calls, Calls{"Word:next"});
}

TEST_F(RoutingTest, BoundArgumentsOfEveryKindReachTheirHandlers) {
    // The widgets stand side by side, 50 units apart, so that each tap can hit just one of them.
    // An object argument is written as a scene path and arrives as the SceneObject found there.
    Load(Canvas("UI", Widget("Int", {0, 0}, {50, 50}, ClickButton("Int", "7")) + ", " +
                          Widget("Float", {50, 0}, {50, 50}, ClickButton("Float", "0.5")) + ", " +
                          Widget("Bool", {100, 0}, {50, 50}, ClickButton("Flag", "true")) + ", " +
                          Widget("String", {150, 0}, {50, 50}, ClickButton("Word", R"("medium")")) + ", " +
                          Widget("Object", {200, 0}, {50, 50},
                                 R"({"type": "Button", "onClick": [)" + Bind("Int", "3") + ", " +
                                     Bind("Obj", R"("/UI/Object")") + "]}") +
                          ", " + Widget("None", {250, 0}, {50, 50}, ClickButton("Plain"))));
    // The names are tapped in the order of the expected log. Six taps make seven calls, because
    // the button called Object has two bindings.
    for (const char* name : {"Int", "Float", "Bool", "String", "Object", "None"}) {
        ui::Tap(world, Obj(std::string("UI/") + name));
        Step();
    }
    // Several bindings on one button run in the order the scene lists them.
    EXPECT_EQ(log->calls, (Calls{"Int:7", "Float:" + std::to_string(0.5f), "Flag:true", "Word:medium",
                                 "Int:3", "Obj:Object", "Plain"}));
}

TEST_F(RoutingTest, PressReleaseAndClickComeInOrderAndOnlyOverTheSameButton) {
    Load(Canvas("UI",
                Widget("Race", {0, 0}, {100, 100},
                       R"({"type": "Button", "onPress": [)" + Bind("Flag", "true") + R"(], "onRelease": [)" +
                           Bind("Flag", "false") + R"(], "onClick": [)" + Bind("Plain") + "]}") +
                    ", " + Widget("Other", {200, 0}, {100, 100}, ClickButton("Word", R"("other")"))));
    Button& race = *Obj("UI/Race").GetComponent<Button>();

    ui::Tap(world, Obj("UI/Race"));
    Step();
    // The release handler runs before the click handler, even when the whole tap falls into one
    // frame.
    EXPECT_EQ(log->calls, (Calls{"Flag:true", "Flag:false", "Plain"}));
    log->calls.clear();

    // Held, dragged off and released elsewhere (even over another button): released, never clicked.
    Pointer(Type::Down, {50, 50});
    EXPECT_TRUE(race.isHeld());
    // The pointer is now over Other, but Race took it on Down, so the Move is still consumed on
    // Race's behalf.
    EXPECT_TRUE(Pointer(Type::Move, {250, 50}).consumed);
    EXPECT_TRUE(race.isHeld());
    Pointer(Type::Up, {250, 50});
    EXPECT_FALSE(race.isHeld());
    // Neither Plain nor Word:other appears: a click needs Down and Up over the same button.
    EXPECT_EQ(log->calls, (Calls{"Flag:true", "Flag:false"}));
    log->calls.clear();

    // Went down elsewhere and came up over the button: nothing.
    Pointer(Type::Down, {600, 600});
    // The Down at (600, 600) met no widget, so no button holds this pointer and its Up cannot
    // complete a click.
    Pointer(Type::Up, {50, 50});
    EXPECT_EQ(log->calls, Calls{});
}

TEST_F(RoutingTest, TwoFingersHoldTwoButtonsAtOnce) {
    Load(Canvas("UI", Widget("Left", {0, 0}, {100, 100}) + ", " + Widget("Right", {200, 0}, {100, 100})));
    // The buttons are added from code after loading, so they have no scene bindings and the click
    // is counted by a listener instead.
    Obj("UI/Left").AddComponent<Button>();
    Obj("UI/Right").AddComponent<Button>();
    Button& left = *Obj("UI/Left").GetComponent<Button>();
    Button& right = *Obj("UI/Right").GetComponent<Button>();
    int rightClicks = 0;
    right.AddClickListener([&] { ++rightClicks; });

    // The last argument is the pointer id. Holds are kept per id, so two presses in the same frame
    // do not disturb each other.
    ui::Press(world, Obj("UI/Left"), 0);
    ui::Press(world, Obj("UI/Right"), 1);
    Step();
    EXPECT_TRUE(left.isHeld());
    EXPECT_TRUE(right.isHeld());
    // Lifting pointer 1 releases and clicks Right alone; Left stays held by pointer 0.
    ui::Release(world, Obj("UI/Right"), 1);
    Step();
    EXPECT_TRUE(left.isHeld());
    EXPECT_FALSE(right.isHeld());
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(RoutingTest, AHeldButtonThatGoesAwayIsReleasedOnce) {
    // Hiding its screen, hiding the button itself, or disabling only its component: each lets go of
    // the pedal at once, and the touch that comes up later releases nothing more.
    Load(Canvas("UI", Widget("Pedal", {0, 0}, {100, 100},
                             R"({"type": "Button", "onPress": [)" + Bind("Word", R"("pressed")") +
                                 R"(], "onRelease": [)" + Bind("Word", R"("released")") + "]}")));
    Button& pedal = *Obj("UI/Pedal").GetComponent<Button>();
    // Each entry pairs a label, printed when a check fails, with a function that switches the
    // pedal off for false and back on for true.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> ways = {
        {"screen", [&](bool on) { Obj("UI").SetActive(on); }},
        {"button", [&](bool on) { Obj("UI/Pedal").SetActive(on); }},
        {"component", [&](bool on) { pedal.SetEnabled(on); }},
    };
    for (const auto& [way, show] : ways) {
        log->calls.clear();
        Pointer(Type::Down, {50, 50});
        // An assertion, not an expectation: if the press did not take hold, the checks after it
        // would mean nothing.
        ASSERT_TRUE(pedal.isHeld()) << way;
        // No frame runs before the next checks, so the release has to happen inside the SetActive
        // or SetEnabled call itself.
        show(false);
        EXPECT_FALSE(pedal.isHeld()) << way;
        EXPECT_EQ(log->calls, (Calls{"Word:pressed", "Word:released"})) << way;
        // The pedal is back before the finger lifts, so the Up lands on a live button that no
        // longer holds the pointer and must add no second release.
        show(true);
        Pointer(Type::Up, {50, 50});
        EXPECT_FALSE(pedal.isHeld()) << way;
        EXPECT_EQ(log->calls, (Calls{"Word:pressed", "Word:released"})) << way;
    }
}

TEST_F(RoutingTest, AFingerThatGoesDownAgainWithoutItsUpLetsGoOfItsButton) {
    Load(Canvas("UI", Widget("Pedal", {0, 0}, {100, 100},
                             R"({"type": "Button", "onRelease": [)" + Bind("Word", R"("released")") + "]}") +
                          ", " + Widget("Other", {200, 0}, {100, 100}, R"({"type": "Button"})")));
    Button& pedal = *Obj("UI/Pedal").GetComponent<Button>();
    // Both Downs use the default pointer id 0. The second one therefore ends the first hold,
    // although it lands on Other.
    Pointer(Type::Down, {50, 50});
    Pointer(Type::Down, {250, 50});  // the Up of the first touch was lost
    EXPECT_FALSE(pedal.isHeld());
    EXPECT_EQ(log->calls, Calls{"Word:released"});
}

TEST_F(RoutingTest, KeysHoldAShownButtonAsAFingerWould) {
    Load(
        Canvas("UI", Widget("Race", {0, 0}, {100, 100},
                            R"({"type": "Button", "keys": ["up", "W"], "onPress": [)" + Bind("Flag", "true") +
                                R"(], "onRelease": [)" + Bind("Flag", "false") + "]}")));
    Button& race = *Obj("UI/Race").GetComponent<Button>();
    // One key change per frame, so the order in which the two keys overlap is exact.
    auto key = [&](Key k, bool down) {
        input().QueueKey(k, down);
        Step();
    };
    key(Key::Up, true);
    EXPECT_TRUE(race.isHeld());
    key(Key::W, true);  // a second key of the same button changes nothing
    key(Key::Up, false);
    EXPECT_TRUE(race.isHeld());
    key(Key::W, false);
    EXPECT_FALSE(race.isHeld());
    // Four key changes make two calls: the first key down presses, and the last key up releases.
    EXPECT_EQ(log->calls, (Calls{"Flag:true", "Flag:false"}));
    log->calls.clear();

    // Hidden with the key down: let go at once; shown again, the key must be pressed anew.
    key(Key::Up, true);
    // As with a finger, the release comes from hiding the screen and does not wait for a frame.
    Obj("UI").SetActive(false);
    EXPECT_EQ(log->calls, (Calls{"Flag:true", "Flag:false"}));
    Obj("UI").SetActive(true);
    // This frame runs with the key still down, which shows that a key already held does not press
    // a button that reappears.
    Step();
    EXPECT_FALSE(race.isHeld());
    key(Key::Up, false);
    key(Key::Up, true);
    EXPECT_TRUE(race.isHeld());
    EXPECT_EQ(log->calls, (Calls{"Flag:true", "Flag:false", "Flag:true"}));
    key(Key::Left, true);  // not one of its keys
    EXPECT_TRUE(race.isHeld());
}

TEST_F(RoutingTest, EventsOverWidgetsThatTakeTapsAreConsumed) {
    Load(Canvas("UI",
                Widget("Panel", {0, 0}, {100, 100}, R"({"type": "Image"})") + ", " +
                    Widget("Decor", {200, 0}, {100, 100}, R"({"type": "Image", "raycastTarget": false})") +
                    ", " + Widget("Label", {400, 0}, {100, 100}, R"({"type": "Text", "text": "hi"})") + ", " +
                    Widget("Go", {600, 0}, {100, 100}, R"({"type": "Button"})")));
    // An Image takes taps unless raycastTarget is false, a Text does not by default, and a Button
    // does even without an Image. The last point lies over no widget.
    const struct {
        glm::vec2 at;
        bool consumed;
    } cases[] = {
        {{50, 50}, true}, {{250, 50}, false}, {{450, 50}, false}, {{650, 50}, true}, {{900, 500}, false}};
    for (const auto& c : cases) {
        // The x coordinate is printed on failure, as it differs in each case.
        EXPECT_EQ(Pointer(Type::Down, c.at).consumed, c.consumed) << c.at.x;
        EXPECT_EQ(Pointer(Type::Up, c.at).consumed, c.consumed) << c.at.x;
    }
    // Once a widget has the pointer, its Up is consumed wherever it lands.
    Pointer(Type::Down, {650, 50});
    EXPECT_TRUE(Pointer(Type::Up, {900, 500}).consumed);
}

TEST_F(RoutingTest, ALabelInsideAButtonPassesItsTapToTheButton) {
    Load(Canvas("UI", Widget("Ok", {0, 0}, {200, 100}, ClickButton("Plain"),
                             Widget("Caption", {0, 0}, {200, 100},
                                    R"({"type": "Text", "text": "OK", "raycastTarget": true})"))));
    // The hit test names the Caption itself, not the button, so the click has to be handed from
    // the object that was hit to the Button on its parent.
    EXPECT_EQ(UiRouter::HitTest(world, {100, 50}).object, &Obj("UI/Ok/Caption"));
    ui::Tap(world, Obj("UI/Ok/Caption"));
    Step();
    EXPECT_EQ(log->calls, Calls{"Plain"});
}

TEST_F(RoutingTest, AHandlerThatHidesItsScreenEndsTheTapThere) {
    // Closing a dialog from its button must not click the button that lay under it.
    Load(Canvas("UI", Widget("Under", {0, 0}, {100, 100}, ClickButton("Word", R"("under")")) + ", " +
                          Widget("Dialog", {0, 0}, {100, 100}, R"({"type": "Image"})",
                                 Widget("Close", {0, 0}, {100, 100}, ClickButton("Word", R"("close")")))));
    // This listener runs besides the scene's own binding, and it hides the dialog while the click
    // is still being delivered.
    Obj("UI/Dialog/Close").GetComponent<Button>()->AddClickListener([&] {
        Obj("UI/Dialog").SetActive(false);
    });
    ui::Tap(world, Obj("UI/Dialog/Close"));
    Step();
    // Under shares the dialog's rectangle and is uncovered once the dialog is gone, yet the same
    // tap must not go on to it.
    EXPECT_EQ(log->calls, Calls{"Word:close"});
    EXPECT_FALSE(Obj("UI/Dialog").activeSelf());
}

TEST_F(RoutingTest, TappingSomethingThatIsNotAWidgetFailsClearly) {
    Load(R"({"name": "Plain"})");
    QuietLog quiet;
    // Starting from an empty log, the message found below can only come from this tap.
    Log::Clear();
    EXPECT_FALSE(ui::Tap(world, Obj("Plain")));
    EXPECT_TRUE(Log::ContainsPrefix("Cannot tap 'Plain'"));
}

}  // namespace
}  // namespace engine::test
