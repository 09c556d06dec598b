// Steady frames of a day take nothing from the heap: standing, walking on the joystick or the keys,
// driving, and walking in and out of a trigger zone (contacts beginning and ending, the HUD changing).
// Counted by the program's own allocator over 600 frames of each, after the state has settled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/Modules.h"
#include "app/Startup.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"
#include "engine/kit/joystick/Joystick.h"
#include "engine/kit/vehicles/CarController.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTap.h"
#include "game/foundation/GameConstants.h"
#include "tests/e2e/CountingAllocator.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCountedFrames = 600;
constexpr int kStickFinger = 3;

/// Day 1 started as the binary starts it (headless, a fresh profile), its objective dialog closed.
class SteadyFrames : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameConstants::ResetForNewProcess();
        engine::Log::Clear();
        dir_ = std::filesystem::temp_directory_path() /
               ("ec_alloc_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        app::Options options;
        options.headless = true;
        options.day = 1;
        options.profile = (dir_ / "profile.db").string();
        ASSERT_TRUE(app::InstallModules(world, options));
        ASSERT_EQ(app::StartGame(world, options, EC_SOURCE_DIR "/assets"), 0);
        input = world.Get<engine::Input>();
        sdk = world.Get<engine::ads::AdSdk>();
        ASSERT_TRUE(RunUntil([&] { return Active("Canvas/ObjectiveDialog"); }, 5.0f));
        Tap("Canvas/ObjectiveDialog/OkButton");
        Settle();
    }
    void TearDown() override {
        game::GameConstants::ResetForNewProcess();
        std::filesystem::remove_all(dir_);
    }

    /// Lets a state settle: the advertising network answers its requests within seconds (events, not
    /// steady frames), and whatever a state needs the first time it is met is made.
    void Settle() {
        ASSERT_TRUE(RunUntil([&] { return sdk->pendingCount() == 0; }, 10.0f));
        Run(1.0f);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.Frame(kFrame);
    }
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) world.Frame(kFrame);
        return done();
    }
    bool Active(const char* path) const {
        const engine::SceneObject* o = world.Find(path);
        return o && o->activeInHierarchy();
    }
    void Tap(const char* path) {
        engine::SceneObject* o = world.Find(path);
        ASSERT_TRUE(o && engine::ui::Tap(world, *o)) << path;
        world.Frame(kFrame);
    }
    void Press(const char* path) {
        engine::SceneObject* o = world.Find(path);
        ASSERT_TRUE(o && engine::ui::Press(world, *o)) << path;
    }

    /// Puts a finger on the walking joystick; StickTo moves it (x, y in -1..1).
    void TouchStick() {
        engine::Joystick* stick = nullptr;
        for (engine::Joystick* j : world.FindComponents<engine::Joystick>()) {
            if (j->isActiveAndEnabled()) stick = j;
        }
        ASSERT_NE(stick, nullptr);
        engine::RectTransform* base = stick->background
                                          ? stick->background.get()
                                          : stick->object().GetComponent<engine::RectTransform>();
        ASSERT_NE(base, nullptr);
        const engine::Rect r = base->ScreenRect();
        stickCentre_ = r.center();
        stickRadius_ = std::min(r.size().x, r.size().y) * 0.5f;
        input->QueuePointer(engine::PointerEvent::Type::Down, kStickFinger, stickCentre_);
    }
    void StickTo(glm::vec2 at) {
        input->QueuePointer(engine::PointerEvent::Type::Move, kStickFinger, stickCentre_ + at * stickRadius_);
    }

    /// Allocations over the counted frames; `each(frame)` runs before each of them.
    template <class Each>
    uint64_t Allocations(Each each) {
        counting_allocator::StartTracing();
        const uint64_t before = counting_allocator::Count();
        for (int f = 0; f < kCountedFrames; ++f) {
            each(f);
            world.Frame(kFrame);
        }
        const uint64_t made = counting_allocator::Count() - before;
        counting_allocator::StopTracing();
        return made;
    }

    engine::World world;
    engine::Input* input = nullptr;
    engine::ads::AdSdk* sdk = nullptr;

private:
    std::filesystem::path dir_;
    glm::vec2 stickCentre_{0.0f};
    float stickRadius_ = 1.0f;
};

glm::vec3 PlayerAt(engine::World& world) {
    const engine::SceneObject* player = world.Find("Player");
    return player ? player->transform().position() : glm::vec3(0.0f);
}

TEST_F(SteadyFrames, StandingStillTakesNothingFromTheHeap) {
    EXPECT_EQ(Allocations([](int) {}), 0u) << counting_allocator::Where();
}

TEST_F(SteadyFrames, WalkingOnTheJoystickTakesNothingFromTheHeap) {
    TouchStick();
    StickTo({0.3f, 1.0f});
    Settle();
    const glm::vec3 start = PlayerAt(world);
    // A finger on glass is never quite still: it moves a little every frame.
    const uint64_t made = Allocations([&](int f) { StickTo({(f % 2) ? 0.3f : 0.31f, 1.0f}); });
    EXPECT_EQ(made, 0u) << counting_allocator::Where();
    EXPECT_GT(glm::distance(PlayerAt(world), start), 3.0f) << "the player did not walk";
}

TEST_F(SteadyFrames, WalkingOnTheKeysTakesNothingFromTheHeap) {
    input->QueueKey(engine::Key::W, true);
    input->QueueKey(engine::Key::D, true);
    Settle();
    const glm::vec3 start = PlayerAt(world);
    EXPECT_EQ(Allocations([](int) {}), 0u) << counting_allocator::Where();
    EXPECT_GT(glm::distance(PlayerAt(world), start), 3.0f) << "the player did not walk";
}

TEST_F(SteadyFrames, DrivingACircleTakesNothingFromTheHeap) {
    TouchStick();
    StickTo({0.0f, 1.0f});
    ASSERT_TRUE(RunUntil([&] { return Active("Canvas/HUD/CarEnterButton"); }, 3.0f));
    input->QueuePointer(engine::PointerEvent::Type::Up, kStickFinger, {0.0f, 0.0f});
    Tap("Canvas/HUD/CarEnterButton");
    ASSERT_TRUE(RunUntil([&] { return Active("Canvas/VehicleControls"); }, 2.0f));
    Press("Canvas/VehicleControls/Accelerate");
    Press("Canvas/VehicleControls/Right");
    Settle();
    EXPECT_EQ(Allocations([](int) {}), 0u) << counting_allocator::Where();
    const engine::CarController* car = world.FindComponent<engine::CarController>();
    ASSERT_NE(car, nullptr);
    EXPECT_GT(std::abs(car->currentSpeed()), 5.0f) << "the car is not being driven";
}

TEST_F(SteadyFrames, WalkingInAndOutOfTheCarsZoneTakesNothingFromTheHeap) {
    const engine::SceneObject* button = world.Find("Canvas/HUD/CarEnterButton");
    ASSERT_NE(button, nullptr);
    // Up to the car until its button shows: just inside its zone, and a little way back is outside.
    const glm::vec3 start = PlayerAt(world);
    TouchStick();
    StickTo({0.0f, 1.0f});
    ASSERT_TRUE(RunUntil([&] { return button->activeInHierarchy(); }, 3.0f));
    const glm::vec3 edge = PlayerAt(world);
    const glm::vec3 along = glm::normalize(glm::vec3(edge.x - start.x, 0.0f, edge.z - start.z));
    const glm::vec3 spots[2] = {edge + along * 0.8f, edge - along * 1.5f};
    // Back and forth between the two, the stick pushed towards the spot as the camera sees it.
    const engine::Transform& camera = engine::Camera::Active(world)->transform();
    const engine::Transform& player = world.Find("Player")->transform();
    int heading = 1, changes = 0;
    bool shown = button->activeInHierarchy();
    auto steer = [&](int) {
        const glm::vec3 at = player.position();
        auto towards = [&] { return glm::vec3(spots[heading].x - at.x, 0.0f, spots[heading].z - at.z); };
        if (glm::length(towards()) < 0.3f) heading = 1 - heading;
        const glm::vec3 to = glm::normalize(towards());
        glm::vec3 forward = camera.forward();
        forward = glm::normalize(glm::vec3(forward.x, 0.0f, forward.z));
        const glm::vec3 right{forward.z, 0.0f, -forward.x};
        StickTo({glm::dot(to, right), glm::dot(to, forward)});
        changes += button->activeInHierarchy() != shown;
        shown = button->activeInHierarchy();
    };
    for (int f = 0; f < 180; ++f) {  // once through, for what the first crossing needs
        steer(f);
        world.Frame(kFrame);
    }
    Settle();
    changes = 0;
    const uint64_t made = Allocations(steer);
    EXPECT_EQ(made, 0u) << counting_allocator::Where();
    EXPECT_GE(changes, 4) << "the player did not cross the zone's edge";
}

}  // namespace
