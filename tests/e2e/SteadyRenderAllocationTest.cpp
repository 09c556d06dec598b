// Drawing a steady frame takes nothing from the heap: the menu, a day standing, walking, driving with
// the pedals pressed and let go, and texts that change every frame. The real renderer draws every frame
// offscreen; only its work is counted (the simulation's frames are counted by their own test), over 600
// frames after the state has settled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameWorld.h"
#include "StickFinger.h"
#include "engine/core/Subsystem.h"
#include "engine/kit/joystick/Joystick.h"
#include "engine/kit/vehicles/CarController.h"
#include "engine/platform/Display.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/e2e/CountingAllocator.h"

#if defined(__SANITIZE_ADDRESS__)
// The leak check at exit stops a process full of the software GL driver's threads, and under load it
// sometimes crashes doing so. The other test programs check the same code for leaks.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCountedFrames = 600;
constexpr int kStickFinger = 3;
constexpr int kWidth = 640, kHeight = 360;

/// The real renderer in the world's render phase, counting what its drawing takes from the heap while
/// `counting` is on. The first frame that takes anything is traced, for the failure message.
class CountedRenderer : public engine::Subsystem {
public:
    engine::Phase phase() const override { return engine::Phase::Render; }
    void OnRender(engine::World& world) override {
        if (!counting) {
            renderer.OnRender(world);
            return;
        }
        const bool trace = where.empty();
        if (trace) counting_allocator::StartTracing();
        const uint64_t before = counting_allocator::Count();
        renderer.OnRender(world);
        const uint64_t made = counting_allocator::Count() - before;
        if (trace) counting_allocator::StopTracing();
        allocations += made;
        worst = std::max(worst, made);
        if (made > 0 && trace) where = counting_allocator::Where();
    }

    engine::gl::GlRenderer renderer;
    bool counting = false;
    uint64_t allocations = 0;
    uint64_t worst = 0;
    std::string where;
};

class SteadyRender : public e2e::GameWorld {
protected:
    void SetUp() override {
        engine::platform::RunOptions options;
        options.mode = engine::platform::DisplayMode::Offscreen;
        options.width = kWidth;
        options.height = kHeight;
        engine::Result<std::unique_ptr<engine::platform::Display>> opened =
            engine::platform::Display::Open(options);
        if (!opened) GTEST_SKIP() << "no offscreen GL here: " << opened.error();
        display_ = std::move(opened).value();
        GameWorld::SetUp();
        world.screen() = {kWidth, kHeight};
        drawn = &world.AddSubsystem<CountedRenderer>();
        const engine::Result<> ready = drawn->renderer.Init();
        ASSERT_TRUE(ready) << ready.error();
    }
    void TearDown() override {
        if (drawn) drawn->renderer.Release();
        GameWorld::TearDown();
    }

    void Frame() {
        world.Frame(kFrame);
        display_->Present();
    }
    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) Frame();
    }
    template <class Done>
    bool FramesUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Frame();
        return done();
    }
    /// The advertising network answers within seconds (events, not steady frames), and whatever a
    /// state draws the first time it is met is made.
    void Settle() {
        ASSERT_TRUE(FramesUntil([&] { return sdk->pendingCount() == 0; }, 10.0f));
        Frames(2.5f);  // longer than the text cache keeps a string nobody draws
    }
    void DayStarted() {
        StartDay(1);
        ASSERT_TRUE(FramesUntil([&] { return Active("Canvas/ObjectiveDialog"); }, 5.0f));
        Tap("Canvas/ObjectiveDialog/OkButton");
    }

    /// Puts a finger on the walking joystick; StickTo moves it (x, y in -1..1).
    void TouchStick() { ASSERT_TRUE(stick_.Touch(world)); }
    void StickTo(glm::vec2 at) { stick_.MoveTo(world, at); }

    /// Draws the counted frames, `each(frame)` before each; what the drawing took from the heap.
    template <class Each>
    uint64_t Allocations(Each each) {
        drawn->counting = true;
        for (int f = 0; f < kCountedFrames; ++f) {
            each(f);
            Frame();
        }
        drawn->counting = false;
        return drawn->allocations;
    }
    uint64_t Allocations() {
        return Allocations([](int) {});
    }
    std::string Report() const {
        return "at most " + std::to_string(drawn->worst) + " in a frame; the first frame's from:\n" +
               drawn->where;
    }
    glm::vec3 PlayerAt() const {
        const engine::SceneObject* player = world.Find("Player");
        return player ? player->transform().position() : glm::vec3(0.0f);
    }

    CountedRenderer* drawn = nullptr;

private:
    std::unique_ptr<engine::platform::Display> display_;
    e2e::StickFinger stick_{kStickFinger};
};

TEST_F(SteadyRender, TheMenuStandingTakesNothingFromTheHeap) {
    ASSERT_TRUE(world.scenes().LoadSceneNow("MainMenu"));
    Settle();
    EXPECT_EQ(Allocations(), 0u) << Report();
    EXPECT_GT(drawn->renderer.lastDrawCalls(), 0);
}

TEST_F(SteadyRender, ADayStandingTakesNothingFromTheHeap) {
    DayStarted();
    Settle();
    EXPECT_EQ(Allocations(), 0u) << Report();
    EXPECT_GT(drawn->renderer.lastTriangles(), 0);
}

TEST_F(SteadyRender, WalkingTakesNothingFromTheHeap) {
    DayStarted();
    TouchStick();
    StickTo({0.3f, 1.0f});
    Settle();
    const glm::vec3 start = PlayerAt();
    EXPECT_EQ(Allocations([&](int f) { StickTo({(f % 2) ? 0.3f : 0.31f, 1.0f}); }), 0u) << Report();
    EXPECT_GT(glm::distance(PlayerAt(), start), 3.0f) << "the player did not walk";
}

// Up the street and back at a walking pace, the pedal and the brake pressed and let go as the speed
// asks: the pedals drawn pressed and not, the distance to the mall changing as the car goes. Once up
// and back first, for what the first sight of the street needs (its meshes and the driver's shaders).
TEST_F(SteadyRender, DrivingUpAndDownTheStreetTakesNothingFromTheHeap) {
    DayStarted();
    TouchStick();
    StickTo({0.0f, 1.0f});
    ASSERT_TRUE(FramesUntil([&] { return Active("Canvas/HUD/CarEnterButton"); }, 3.0f));
    world.Get<engine::Input>()->QueuePointer(engine::PointerEvent::Type::Up, kStickFinger, {0.0f, 0.0f});
    Tap("Canvas/HUD/CarEnterButton");
    ASSERT_TRUE(FramesUntil([&] { return Active("Canvas/VehicleControls"); }, 2.0f));
    const engine::CarController* car = world.FindComponent<engine::CarController>();
    ASSERT_NE(car, nullptr);
    engine::SceneObject* pedals[2] = {world.Find("Canvas/VehicleControls/Accelerate"),
                                      world.Find("Canvas/VehicleControls/Brake")};
    ASSERT_TRUE(pedals[0] && pedals[1]);
    const engine::Transform& body = car->transform();
    const float z0 = body.position().z;
    int way = 0, held = -1;  // way 0: up the street (the pedal), 1: back (the brake, which reverses)
    glm::vec3 last = body.position();
    float travelled = 0.0f;
    auto drive = [&](int) {
        const float z = body.position().z, speed = std::abs(car->currentSpeed());
        if (way == 0 && z > z0 + 15.0f) way = 1;
        if (way == 1 && z < z0 + 2.0f) way = 0;
        const int want = speed < 10.0f ? way : -1;
        if (held >= 0 && (want != held || speed > 14.0f)) {
            engine::ui::Release(world, *pedals[held]);
            held = -1;
        }
        if (held < 0 && want >= 0) {
            engine::ui::Press(world, *pedals[want]);
            held = want;
        }
        travelled += glm::distance(last, body.position());
        last = body.position();
    };
    for (int f = 0; f < 900; ++f) {
        drive(f);
        Frame();
    }
    Settle();
    travelled = 0.0f;
    last = body.position();
    EXPECT_EQ(Allocations(drive), 0u) << Report();
    EXPECT_GT(travelled, 10.0f) << "the car was not driven";
}

// A short and a long text (longer than a string holds in place) that change every frame: each is
// rendered anew every frame, and the cache keeps the strings of the last two seconds.
TEST_F(SteadyRender, TextsThatChangeEveryFrameTakeNothingFromTheHeap) {
    DayStarted();
    auto* cash = world.Find("Canvas/HUD/CashPanel/Cash")->GetComponent<engine::Text>();
    auto* caption = world.Find("Canvas/HUD/CashPanel/Caption")->GetComponent<engine::Text>();
    ASSERT_TRUE(cash && caption);
    auto change = [&](int f) {
        cash->text = std::to_string(1000 + f);
        caption->text = "Cash in the wallet: " + std::to_string(f % 997) + " coins";
    };
    for (int f = 0; f < 300; ++f) {
        change(f);
        Frame();
    }
    Settle();
    EXPECT_EQ(Allocations([&](int f) { change(300 + f); }), 0u) << Report();
}

}  // namespace
