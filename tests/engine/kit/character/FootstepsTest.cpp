/*
 * Walks the "Player" prefab over flat ground and judges its footsteps from the one-shot clips the
 * audio backend recorded. The fixture puts the recording backend in place before the player is
 * made, then lets the player stand for half a second. The tests set the walker's moveInput, run
 * frames and compare counts from Steps(), which is a running history, so "no more steps" means an
 * unchanged size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/kit/character/CharacterModule.h"
#include "engine/kit/character/Footsteps.h"
#include "engine/kit/character/WalkingCharacter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"

namespace engine::test {
namespace {

/// The kit's walking player on open ground, at 60 frames a second (so some frames have no physics
/// step), with every sound it makes recorded.
class FootstepsTest : public ::testing::Test {
protected:
    FootstepsTest() {
        world.AddSubsystem<Input>();
        InstallPhysics(world);
        InstallRender(world);
        InstallKitCharacter(world);
        sounds = &world.Get<AudioSystem>()->UseBackend<RecordingAudioBackend>();
        EXPECT_TRUE(world.scenes().SetAssetsDir(EC_SOURCE_DIR "/assets"));
        SceneObject& ground = world.CreateObject("Ground");
        // The box is 1 m thick, so centring it at -0.5 puts its top at y = 0, where the player is
        // placed.
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().size = {100.0f, 1.0f, 100.0f};
        Result<SceneObject*> made = world.scenes().Instantiate("Player", nullptr, glm::vec3(0.0f));
        EXPECT_TRUE(made) << made.error();
        player = made ? *made : nullptr;
        walker = player->GetComponent<WalkingCharacter>();
        Run(0.5f);  // standing on the ground
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 0.5 s gives 30 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) world.Frame(1.0f / 60.0f);
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> clips;
        for (const AudioEvent& e : sounds->Of(AudioEvent::Kind::OneShot, "Player")) clips.push_back(e.clip);
        return clips;
    }

    World world;
    RecordingAudioBackend* sounds = nullptr;
    SceneObject* player = nullptr;
    WalkingCharacter* walker = nullptr;
};

TEST_F(FootstepsTest, WalkingStepsOncePerStrideAndNeverTheSameClipTwiceInARow) {
    EXPECT_TRUE(Steps().empty()) << "standing makes no steps";
    walker->moveInput = {0.0f, 1.0f};
    Run(2.0f);
    // The player starts at z = 0 and walks along +z, so z is the distance covered.
    const float walked = player->transform().position().z;
    const float stride = player->GetComponent<Footsteps>()->stride;
    const std::vector<std::string> steps = Steps();
    // The first step comes half a stride after setting off, then one a stride.
    EXPECT_NEAR(static_cast<float>(steps.size()), walked / stride + 0.5f, 1.0f) << walked << " m";
    // Starting at 1 gives every clip compared a predecessor and skips lists of none or one.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]) << i;

    walker->moveInput = {0.0f, 0.0f};
    Run(1.0f);
    EXPECT_EQ(Steps().size(), steps.size()) << "no steps once stopped";
}

TEST_F(FootstepsTest, PushingAgainstAWallOrBeingPutElsewhereMakesNoSteps) {
    SceneObject& wall = world.CreateObject("Wall");
    // The wall is 1 m deep, so its near face stands at z = 1.
    wall.transform().SetPosition({0.0f, 1.0f, 1.5f});
    wall.AddComponent<BoxCollider>().size = {10.0f, 2.0f, 1.0f};
    walker->moveInput = {0.0f, 1.0f};
    Run(1.0f);  // up to the wall, a step or so
    const size_t atTheWall = Steps().size();
    Run(2.0f);
    EXPECT_EQ(Steps().size(), atTheWall);

    walker->moveInput = {0.0f, 0.0f};
    // A jump of about 28 m in one go, many strides long if displacement alone were counted.
    player->transform().SetPosition({20.0f, 0.0f, 20.0f});  // out of a car, say
    Run(1.0f);
    EXPECT_EQ(Steps().size(), atTheWall);
}

}  // namespace
}  // namespace engine::test
