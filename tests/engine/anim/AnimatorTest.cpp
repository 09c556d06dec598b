#include <gtest/gtest.h>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        InstallAnim(world);
        const char* scene = R"({"objects": [{"name": "Splash", "components": [{"type": "Animator", "states": [
            {"name": "Intro", "length": 2.5, "next": "Idle"},
            {"name": "Idle", "loop": true, "tracks": [{"property": "position", "keys": [[0, 0, 0, 0], [1, 0, 4, 0]]}]}
        ]}]}]})";
        EXPECT_TRUE(world.scenes().LoadSceneText(scene, "splash.json"));
        animator = world.Find("Splash")->GetComponent<Animator>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(0.1f);
    }

    World world;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithItsLength) {
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Intro");
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 2.5f);
}

TEST_F(AnimatorTest, SpeedScalesStateTimeAndTheNextStateFollows) {
    animator->speed = 0.5f;
    Run(40);  // 4 s at half speed: 2 s into the 2.5 s intro
    EXPECT_TRUE(animator->IsInState("Intro"));
    EXPECT_NEAR(animator->stateTime(), 2.0f, 1e-3f);
    Run(20);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 1.0f);  // from the motion's last key
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(world.Find("Splash")->transform().localPosition().y, 2.0f, 1e-3f);
}

TEST_F(AnimatorTest, PlayEntersANamedStateFromItsStart) {
    Run(3);
    EXPECT_TRUE(animator->Play("Idle"));
    EXPECT_EQ(animator->stateTime(), 0.0f);
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST(AnimatorTargets, AHeldRotationIsPutBackWhenSomethingElseTurnedTheTarget) {
    World world;
    InstallAnim(world);
    const char* scene = R"({"objects": [{"name": "Figure", "components": [{"type": "Animator", "states": [
        {"name": "Hold", "loop": true, "length": 1, "tracks": [{"path": "Head", "property": "rotation",
                                                                "keys": [[0, 0, 90, 0]]}]}
    ]}], "children": [{"name": "Head"}]}]})";
    ASSERT_TRUE(world.scenes().LoadSceneText(scene, "figure.json"));
    Transform& head = world.Find("Figure/Head")->transform();
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_NEAR(head.localEulerAngles().y, 90.0f, 1e-3f);
    head.SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
    world.Frame(0.1f);
    EXPECT_NEAR(head.localEulerAngles().y, 90.0f, 1e-3f);
}

TEST(AnimatorTargets, ATrackFollowsItsPathWhenTheTargetIsReplacedOrMovedAway) {
    World world;
    InstallAnim(world);
    const char* scene = R"({"objects": [{"name": "Figure", "components": [{"type": "Animator", "states": [
        {"name": "Swing", "loop": true, "tracks": [{"path": "Arm", "property": "position",
                                                    "keys": [[0, 0, 0, 0], [1, 0, 4, 0]]}]}
    ]}], "children": [{"name": "Arm"}]}]})";
    ASSERT_TRUE(world.scenes().LoadSceneText(scene, "figure.json"));
    SceneObject& figure = *world.Find("Figure");
    SceneObject* arm = world.Find("Figure/Arm");
    world.Frame(0.1f);
    EXPECT_NEAR(arm->transform().localPosition().y, 0.4f, 1e-3f);

    // Moved out from under the figure, it is no longer its arm; a new one of the name is.
    SceneObject& elsewhere = world.CreateObject("Elsewhere");
    arm->SetParent(&elsewhere, false);
    SceneObject& newArm = world.CreateObject("Arm", &figure);
    world.Frame(0.1f);
    EXPECT_NEAR(arm->transform().localPosition().y, 0.4f, 1e-3f);
    EXPECT_NEAR(newArm.transform().localPosition().y, 0.8f, 1e-3f);

    // Destroyed and made again, the new one is posed.
    world.Destroy(newArm);
    world.Frame(0.0f);
    SceneObject& third = world.CreateObject("Arm", &figure);
    world.Frame(0.1f);
    EXPECT_NEAR(third.transform().localPosition().y, 1.2f, 1e-3f);
}

}  // namespace
}  // namespace engine
