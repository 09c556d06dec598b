/*
 * Feeds hand-made SDL events to an EventPump and checks what the game sees of them through Input
 * after a frame: pointer events in pixels from the bottom left, the back key, and lost focus.
 * Requests meant for the run loop, such as quitting, a screenshot or the background notice, are
 * read from the pump itself. The last test follows a click all the way through a loaded scene to
 * the button's handler. Events take effect for the game in the next world frame, so the order of
 * Handle and Frame calls matters throughout.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/ClickCounter.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/PlatformModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"

namespace engine::platform {
namespace {

std::filesystem::path AssetsDir() {
    const char* env = std::getenv("EC_ASSETS");
    // An EC_ASSETS that is set but empty counts as unset, and the source tree's assets are used.
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(EC_SOURCE_DIR) / "assets";
}

// The default mouse id of 0 stands for a real mouse; passing SDL_TOUCH_MOUSEID makes the event one
// that SDL derived from a finger.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, counted from the top left, unlike the
// mouse's window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

struct Seen {
    PointerEvent::Type type;
    int id;
    glm::vec2 position;
};

// Runs one frame and copies out the pointer events that frame delivered, in order, so that a test
// can compare everything handled since the frame before.
std::vector<Seen> Frame(World& world) {
    world.Frame(1.0f / 60.0f);
    std::vector<Seen> out;
    for (const PointerEvent& e : world.Get<Input>()->pointerEvents())
        out.push_back({e.type, e.id, e.position});
    return out;
}

TEST(EventPump, MouseIsTouchZeroInPixelsFromTheBottomLeftOnADenseScreen) {
    World world;
    EventPump pump(world);
    // A 640 x 360 window drawn at 1280 x 720 pixels.
    pump.SetWindowSize({640, 360}, {1280, 720});
    EXPECT_EQ(world.screen().width, 1280);
    EXPECT_EQ(world.screen().height, 720);
    SDL_Event motionBeforePress{};
    motionBeforePress.type = SDL_MOUSEMOTION;
    pump.Handle(motionBeforePress);                                              // hovering is not a touch
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT));  // only the left button
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.x = 320;
    drag.motion.y = 180;
    pump.Handle(drag);
    pump.Handle(MouseButton(SDL_MOUSEBUTTONUP, 639, 359));
    const auto seen = Frame(world);
    // Five events went in and three come out: the hovering motion and the right button leave no
    // trace.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(seen[0].id, 0);
    EXPECT_EQ(seen[0].position, glm::vec2(1.0f, 719.0f));  // top-left window unit, centre of its pixels
    EXPECT_EQ(seen[1].type, PointerEvent::Type::Move);
    // Each window unit is 2 x 2 pixels here and maps to its middle, with y turned over: x = 320 *
    // 2 + 1 = 641 and y = 720 - (180 * 2 + 1) = 359.
    EXPECT_EQ(seen[1].position, glm::vec2(641.0f, 359.0f));
    EXPECT_EQ(seen[2].type, PointerEvent::Type::Up);
    EXPECT_EQ(seen[2].position, glm::vec2(1279.0f, 1.0f));
}

TEST(EventPump, FingersAreTouchesFromOneAndTheirMouseEchoesAreIgnored) {
    World world;
    EventPump pump(world);
    pump.SetWindowSize({1000, 500}, {1000, 500});
    pump.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.0f));
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 250, 0, SDL_TOUCH_MOUSEID));  // SDL's copy of the finger
    pump.Handle(Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f));
    pump.Handle(Finger(SDL_FINGERUP, 77, 0.25f, 1.0f));
    pump.Handle(Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f));  // a finger that never went down
    pump.Handle(Finger(SDL_FINGERDOWN, 5, 1.0f, 1.0f));     // takes the id the first finger freed
    const auto seen = Frame(world);
    // Of the six events, the mouse echo and the motion of the unknown finger are dropped.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].id, 1);
    // x = 0.25 * 1000 = 250, and the top edge, y = 0, becomes 500 when counted from the bottom.
    EXPECT_EQ(seen[0].position, glm::vec2(250.0f, 500.0f));
    EXPECT_EQ(seen[1].id, 2);
    EXPECT_EQ(seen[1].position, glm::vec2(500.0f, 250.0f));
    EXPECT_EQ(seen[2].type, PointerEvent::Type::Up);
    EXPECT_EQ(seen[2].id, 1);
    // Ids are handed out from the lowest free one: 77 got 1 and 12 got 2, then lifting 77 freed 1
    // for finger 5.
    EXPECT_EQ(seen[3].id, 1);
    EXPECT_EQ(seen[3].position, glm::vec2(1000.0f, 0.0f));
}

TEST(EventPump, EscapeAndTheDeviceBackKeyAreBackAndF12AsksForAScreenshot) {
    World world;
    EventPump pump(world);
    Input& input = *world.Get<Input>();
    // Each key is released before the next is tried, so the second one has to produce a press of
    // its own.
    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        pump.Handle(KeyEvent(SDL_KEYDOWN, back));
        world.Frame(1.0f / 60.0f);
        EXPECT_TRUE(input.BackPressed());
        pump.Handle(KeyEvent(SDL_KEYUP, back));
        world.Frame(1.0f / 60.0f);
        // Asks for Escape in both rounds: the device's back key must not leave it held either.
        EXPECT_FALSE(input.KeyHeld(Key::Escape));
    }
    EXPECT_FALSE(pump.TakeScreenshotRequest());
    pump.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F12));
    // Needs no frame in between, and taking the request clears it, so one key press gives one
    // screenshot.
    EXPECT_TRUE(pump.TakeScreenshotRequest());
    EXPECT_FALSE(pump.TakeScreenshotRequest());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.Handle(quit);
    EXPECT_TRUE(pump.quitRequested());
}

TEST(EventPump, ALostFocusAMinimisedWindowAndTheBackgroundEachReachTheGameForOneFrame) {
    World world;
    EventPump pump(world);
    Input& input = *world.Get<Input>();
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    for (const SDL_Event& e :
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED), background}) {
        // A frame before, with and after each event shows that the flag is down at the start,
        // rises once and falls by itself.
        world.Frame(1.0f / 60.0f);
        EXPECT_FALSE(input.FocusLost());
        pump.Handle(e);
        world.Frame(1.0f / 60.0f);
        EXPECT_TRUE(input.FocusLost());
        world.Frame(1.0f / 60.0f);
        EXPECT_FALSE(input.FocusLost());
    }
    pump.Handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(input.FocusLost());
    // Unlike the focus flag, this notice waits through any number of frames until it is taken:
    // several have passed since the background event.
    EXPECT_TRUE(pump.TakeBackgroundNotice());  // the trip to the background still saves
}

// The whole way a player's click goes: SDL event, pump, input queue, widget router, bound handler.
TEST(EventPump, AMouseClickOnTheDemoButtonRunsItsHandler) {
    World world;
    InstallRender(world);
    InstallUi(world);
    InstallPlatform(world);
    EventPump pump(world);
    pump.SetWindowSize({1280, 720}, {1280, 720});
    ASSERT_TRUE(world.scenes().SetAssetsDir(AssetsDir()));
    ASSERT_TRUE(world.scenes().LoadSceneNow("Demo"));
    world.Frame(1.0f / 60.0f);
    auto* counter = world.Find("UI/Panel")->GetComponent<ClickCounter>();
    auto* label = world.Find("UI/Panel/Count")->GetComponent<Text>();
    ASSERT_EQ(label->text, "Clicks: 0");

    // The button sits 184 px from the left and 139 px from the top of a 1280 x 720 window.
    for (int i = 0; i < 2; ++i) {
        // Press and release fall in separate frames, and the release is 2 px off in each
        // direction, which must still count as a click.
        pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 184, 139));
        world.Frame(1.0f / 60.0f);
        pump.Handle(MouseButton(SDL_MOUSEBUTTONUP, 186, 141));
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(label->text, "Clicks: 2");

    // A click on the open sky does nothing.
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 900, 100));
    pump.Handle(MouseButton(SDL_MOUSEBUTTONUP, 900, 100));
    // Press and release arrive in the same frame this time, and the count has to stay at 2.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(counter->count, 2);
}

}  // namespace
}  // namespace engine::platform
