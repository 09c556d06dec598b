// Steady frames of a day take nothing from the heap: standing, walking on the joystick or the keys,
// driving up and down the street, and walking in and out of a trigger zone (contacts beginning and ending,
// the HUD changing). Counted by the program's own allocator over 600 frames of each, after the state has
// settled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "StickFinger.h"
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

    /// Puts a finger on the walking joystick; StickTo moves it (x, y in -1..1).
    void TouchStick() { ASSERT_TRUE(stick_.Touch(world)); }
    void StickTo(glm::vec2 at) { stick_.MoveTo(world, at); }

    /// Walks to the car, gets in and lets the driving state settle.
    void GetIntoTheCar(const engine::CarController*& car) {
        TouchStick();
        StickTo({0.0f, 1.0f});
        ASSERT_TRUE(RunUntil([&] { return Active("Canvas/HUD/CarEnterButton"); }, 3.0f));
        input->QueuePointer(engine::PointerEvent::Type::Up, kStickFinger, {0.0f, 0.0f});
        Tap("Canvas/HUD/CarEnterButton");
        ASSERT_TRUE(RunUntil([&] { return Active("Canvas/VehicleControls"); }, 2.0f));
        car = world.FindComponent<engine::CarController>();
        Settle();
    }
    glm::vec2 CentreOf(const char* path) const {
        const engine::SceneObject* o = world.Find(path);
        engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        EXPECT_NE(rt, nullptr) << path;
        return rt ? rt->ScreenRect().center() : glm::vec2(0.0f);
    }

    /// Allocations over the counted frames; `each(frame)` runs before each of them. As many frames of the
    /// same go first, uncounted: what the state needs the first time it is met (a contact list grown
    /// to the most pairs seen, a sound made on its first play) is made by then.
    template <class Each>
    uint64_t Allocations(Each each) {
        for (int f = 0; f < kCountedFrames; ++f) {
            each(f);
            world.Frame(kFrame);
        }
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
    e2e::StickFinger stick_{kStickFinger};
};

glm::vec3 PlayerAt(engine::World& world) {
    const engine::SceneObject* player = world.Find("Player");
    return player ? player->transform().position() : glm::vec3(0.0f);
}

TEST_F(SteadyFrames, StandingStillTakesNothingFromTheHeap) {
    EXPECT_EQ(Allocations([](int) {}), 0u) << counting_allocator::Where();
}

/// How far the player walks over the frames a lambda built by it runs in.
class Walked {
public:
    explicit Walked(engine::World& world)
        : player_(world.Find("Player")->transform()), last_(player_.position()) {}
    void Note() {
        metres += glm::distance(player_.position(), last_);
        last_ = player_.position();
    }
    float metres = 0.0f;

private:
    const engine::Transform& player_;
    glm::vec3 last_;
};

TEST_F(SteadyFrames, WalkingOnTheJoystickTakesNothingFromTheHeap) {
    // Half right of ahead, with the camera behind: round and round in a circle.
    TouchStick();
    StickTo({0.3f, 1.0f});
    Settle();
    Walked walked(world);
    // A finger on glass is never quite still: it moves a little every frame.
    const uint64_t made = Allocations([&](int f) {
        StickTo({(f % 2) ? 0.3f : 0.31f, 1.0f});
        walked.Note();
    });
    EXPECT_EQ(made, 0u) << counting_allocator::Where();
    EXPECT_GT(walked.metres, 30.0f) << "the player did not walk";
}

TEST_F(SteadyFrames, WalkingOnTheKeysTakesNothingFromTheHeap) {
    input->QueueKey(engine::Key::W, true);
    input->QueueKey(engine::Key::D, true);
    Settle();
    Walked walked(world);
    EXPECT_EQ(Allocations([&](int) { walked.Note(); }), 0u) << counting_allocator::Where();
    EXPECT_GT(walked.metres, 30.0f) << "the player did not walk";
}

TEST_F(SteadyFrames, DrivingUpAndDownTheStreetTakesNothingFromTheHeap) {
    const engine::CarController* car = nullptr;
    GetIntoTheCar(car);
    ASSERT_NE(car, nullptr);
    // Off up the street on W, then S held: it brakes, stops and backs down again, over and over.
    constexpr int kCycle = 240, kOnTheGas = 90;
    float driven = 0.0f;
    const uint64_t made = Allocations([&](int f) {
        if (f % kCycle == 0) input->QueueKey(engine::Key::W, true);
        if (f % kCycle == kOnTheGas) {
            input->QueueKey(engine::Key::W, false);
            input->QueueKey(engine::Key::S, true);
        }
        if (f % kCycle == kCycle - 1) input->QueueKey(engine::Key::S, false);
        driven += std::abs(car->currentSpeed()) / 3.6f * kFrame;
    });
    EXPECT_EQ(made, 0u) << counting_allocator::Where();
    EXPECT_GT(driven, 20.0f) << "the car was not driven";
}

TEST_F(SteadyFrames, DrivingOnThePedalsTakesNothingFromTheHeap) {
    const engine::CarController* car = nullptr;
    GetIntoTheCar(car);
    ASSERT_NE(car, nullptr);
    const glm::vec2 go = CentreOf("Canvas/VehicleControls/Accelerate");
    const glm::vec2 stop = CentreOf("Canvas/VehicleControls/Brake");
    // The same trip as on the keys, with a finger pressing and lifting the on-screen pedals: every press
    // and release is a hit test over the whole interface.
    constexpr int kCycle = 240, kOnTheGas = 90;
    constexpr int kFinger = 1;
    float driven = 0.0f;
    const uint64_t made = Allocations([&](int f) {
        if (f % kCycle == 0) input->QueuePointer(engine::PointerEvent::Type::Down, kFinger, go);
        if (f % kCycle == kOnTheGas) {
            input->QueuePointer(engine::PointerEvent::Type::Up, kFinger, go);
            input->QueuePointer(engine::PointerEvent::Type::Down, kFinger, stop);
        }
        if (f % kCycle == kCycle - 1) input->QueuePointer(engine::PointerEvent::Type::Up, kFinger, stop);
        driven += std::abs(car->currentSpeed()) / 3.6f * kFrame;
    });
    EXPECT_EQ(made, 0u) << counting_allocator::Where();
    EXPECT_GT(driven, 20.0f) << "the car was not driven";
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
    const uint64_t made = Allocations([&](int f) {
        if (f == 0) changes = 0;  // counted from the counted frames on
        steer(f);
    });
    EXPECT_EQ(made, 0u) << counting_allocator::Where();
    EXPECT_GE(changes, 4) << "the player did not cross the zone's edge";
}

}  // namespace
