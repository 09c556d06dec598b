#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationView.h"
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
    animator->SetSpeed(0.5f);
    Run(40);  // 4 s at half speed: 2 s into the 2.5 s intro
    EXPECT_TRUE(animator->IsInState("Intro"));
    EXPECT_NEAR(animator->stateTime(), 2.0f, 1e-3f);
    Run(20);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 1.0f);  // from the motion's last key
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(world.Find("Splash")->transform().localPosition().y, 2.0f, 1e-3f);
}

TEST_F(AnimatorTest, ItsTimeStandsWhileSwitchedOffAndASpeedCountsFromWhenItIsSet) {
    Run(10);
    EXPECT_NEAR(animator->stateTime(), 1.0f, 1e-4f);
    animator->SetEnabled(false);
    Run(10);
    EXPECT_NEAR(animator->stateTime(), 1.0f, 1e-4f);
    animator->object().SetActive(false);
    Run(3);
    animator->object().SetActive(true);
    animator->SetEnabled(true);
    Run(5);
    animator->SetSpeed(2.0f);  // the half second so far at 1, the rest at 2
    EXPECT_NEAR(animator->stateTime(), 1.5f, 1e-4f);
    Run(4);
    EXPECT_TRUE(animator->IsInState("Intro"));
    EXPECT_NEAR(animator->stateTime(), 2.3f, 1e-4f);
    Run(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(animator->stateTime(), 0.0f, 1e-4f);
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

// A view from the origin looking along +z, 90 degrees wide, planes taken as a renderer takes them.
void LookAlongZ(AnimationView& view) {
    const glm::mat4 m = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.1f, 500.0f) *
                        glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    glm::vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    view.See(planes, glm::vec3(0.0f));
}

TEST(AnimationView, SeesWhatIsInFrontAndNearAndAnythingWhileUnknown) {
    AnimationView view;
    EXPECT_TRUE(view.MaySee({0, 0, -10}, 1.0f));  // nothing known: everything may be seen
    LookAlongZ(view);
    const struct {
        glm::vec3 centre;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, 10}, 1.0f, true},      // straight ahead
        {{0, 0, -10}, 1.0f, false},    // behind
        {{30, 0, 10}, 1.0f, false},    // far off to the side
        {{10.5f, 0, 10}, 1.0f, true},  // its edge pokes into the view
        {{0, 0, 79}, 1.0f, true},      // within the range
        {{0, 0, 120}, 1.0f, false},    // in the view but too far to be worth posing
    };
    for (const auto& c : cases)
        EXPECT_EQ(view.MaySee(c.centre, c.radius), c.seen)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z;
    view.Forget();
    EXPECT_TRUE(view.MaySee({0, 0, -10}, 1.0f));
}

TEST(AnimationView, FartherFiguresArePosedLessOften) {
    AnimationView view;
    EXPECT_EQ(view.PoseInterval({0, 0, -10}, 1.0f), 1);  // nothing known: every frame
    LookAlongZ(view);
    const struct {
        float z;
        int every;
    } cases[] = {{-10, 0}, {5, 1}, {11, 1}, {11.5f, 2}, {29, 2}, {29.5f, 4}, {79, 4}, {120, 0}};
    for (const auto& c : cases) EXPECT_EQ(view.PoseInterval({0, 0, c.z}, 1.0f), c.every) << "at z " << c.z;
}

// An object at z along the view whose child "Arm" rises 1 m a second on the looping state "Swing",
// then any `more` states; a view radius above 0 lets its animator skip frames out of view.
std::string SwingingArm(const std::string& name, float z, float viewRadius = 0.0f,
                        const std::string& more = "") {
    const std::string radius =
        viewRadius > 0.0f ? R"("viewRadius": )" + std::to_string(viewRadius) + ", " : "";
    return R"({"name": ")" + name + R"(", "position": [0, 0, )" + std::to_string(z) +
           R"(], "components": [{"type": "Animator", )" + radius +
           R"("states": [{"name": "Swing", "loop": true, "length": 10, "tracks": [{"path": "Arm", )"
           R"("property": "position", "keys": [[0, 0, 0, 0], [10, 0, 10, 0]]}]})" +
           more + R"(]}], "children": [{"name": "Arm"}]})";
}

std::string SceneOf(std::initializer_list<std::string> objects) {
    std::string out = R"({"objects": [)";
    for (const std::string& o : objects) out += (out.back() == '[' ? "" : ", ") + o;
    return out + "]}";
}

TEST(AnimatorView, AFarFigureIsPosedEverySecondFrameAndAtOnceWhenItComesIntoView) {
    World world;
    InstallAnim(world);
    const std::string scene = SceneOf({SwingingArm("Far", 20, 1)});
    ASSERT_TRUE(world.scenes().LoadSceneText(scene, "far.json"));
    LookAlongZ(*world.Get<AnimationView>());
    const auto armY = [&] { return world.Find("Far/Arm")->transform().localPosition().y; };
    int posed = 0;
    float last = armY();
    for (int f = 0; f < 8; ++f) {
        world.Frame(0.1f);
        if (armY() != last) ++posed;
        last = armY();
    }
    EXPECT_EQ(posed, 4);
    // Behind the eye it is not posed; back in front, it is posed in the first frame there.
    world.Find("Far")->transform().SetPosition({0, 0, -20});
    world.Frame(0.1f);
    world.Frame(0.1f);
    world.Find("Far")->transform().SetPosition({0, 0, 20});
    world.Frame(0.1f);
    EXPECT_NEAR(armY(), world.Find("Far")->GetComponent<Animator>()->stateTime(), 1e-4f);
}

TEST(AnimatorView, AFigureOutOfViewKeepsItsPoseWhileItsTimeRunsOn) {
    World world;
    InstallAnim(world);
    const std::string scene =
        SceneOf({SwingingArm("Seen", 10, 2), SwingingArm("Behind", -10, 2), SwingingArm("Always", -10)});
    ASSERT_TRUE(world.scenes().LoadSceneText(scene, "figures.json"));
    world.Frame(0.1f);  // no view yet: everyone poses
    const auto armY = [&](const char* path) { return world.Find(path)->transform().localPosition().y; };
    EXPECT_NEAR(armY("Behind/Arm"), 0.1f, 1e-4f);

    LookAlongZ(*world.Get<AnimationView>());
    world.Frame(0.1f);
    EXPECT_NEAR(armY("Seen/Arm"), 0.2f, 1e-4f);
    EXPECT_NEAR(armY("Behind/Arm"), 0.1f, 1e-4f);  // out of view: its last pose
    EXPECT_NEAR(armY("Always/Arm"), 0.2f, 1e-4f);  // no radius: posed wherever it stands
    EXPECT_NEAR(world.Find("Behind")->GetComponent<Animator>()->stateTime(), 0.2f, 1e-4f);

    // Turned round to, it is posed where its time has run to.
    world.Find("Behind")->transform().SetPosition({0, 0, 20});
    world.Frame(0.1f);
    EXPECT_NEAR(armY("Behind/Arm"), 0.3f, 1e-4f);
}

TEST(AnimatorView, WhileNothingIsDrawnAFigureIsNotPosedAndTheFirstFrameDrawnPosesItWhereItsTimeRanTo) {
    World world;
    InstallAnim(world);
    const std::string lift = R"(, {"name": "Lift", "loop": true, "length": 10, "tracks": [{"path": "Arm", )"
                             R"("property": "position", "keys": [[0, 0, 5, 0], [10, 0, 15, 0]]}]})";
    const std::string scene = SceneOf({SwingingArm("Figure", 5, 1, lift), SwingingArm("Sign", -5)});
    ASSERT_TRUE(world.scenes().LoadSceneText(scene, "undrawn.json"));
    LookAlongZ(*world.Get<AnimationView>());
    const auto armY = [&](const char* path) { return world.Find(path)->transform().localPosition().y; };
    Animator& figure = *world.Find("Figure")->GetComponent<Animator>();
    world.Frame(0.1f);
    ASSERT_NEAR(armY("Figure/Arm"), 0.1f, 1e-4f);

    world.SetDrawn(false);
    for (int f = 0; f < 3; ++f) world.Frame(0.1f);
    EXPECT_NEAR(armY("Figure/Arm"), 0.1f, 1e-4f);  // its last drawn pose
    EXPECT_NEAR(figure.stateTime(), 0.4f, 1e-4f);
    EXPECT_NEAR(armY("Sign/Arm"), 0.4f, 1e-4f);  // no radius: not a figure, posed drawn or not
    // A state entered meanwhile is not posed either...
    ASSERT_TRUE(figure.Play("Lift"));
    EXPECT_NEAR(armY("Figure/Arm"), 0.1f, 1e-4f);
    world.Frame(0.1f);

    // ...until a frame is drawn: then it stands where its time has run to.
    world.SetDrawn(true);
    world.Frame(0.1f);
    EXPECT_NEAR(figure.stateTime(), 0.2f, 1e-4f);
    EXPECT_NEAR(armY("Figure/Arm"), 5.2f, 1e-4f);
}

}  // namespace
}  // namespace engine
