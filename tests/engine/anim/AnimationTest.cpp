/*
 * Plays clips through an Animation component and reads back what they did to a child object. The
 * fixture builds a root carrying the Animation and a child "Panel" which the tracks find by path.
 * Each fixture test changes speed, time or time scale, steps the World in 0.1 s frames and
 * compares the pose with the play state. The last two tests start from scene JSON instead: one
 * checks that a loaded clip starts by itself, the other that bad track data fails the load.
 */
#include <gtest/gtest.h>

#include "engine/anim/AlphaTarget.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ConfigFault.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A widget stand-in: the real widgets implement AlphaTarget the same way.
class Faded : public Component, public AlphaTarget {
public:
    float alpha() const override { return alpha_; }
    void SetAlpha(float a) override { alpha_ = a; }
    // Starts opaque, so the 0.5 and 0.0 that the tests read can only have come from the alpha
    // track.
    float alpha_ = 1.0f;
};

// Both tracks run from 0 to 1 s with evenly changing values, so a pose is easy to work out: at
// time t, x is 10t and alpha is t.
AnimationClip Slide() {
    AnimationClip clip;
    clip.name = "LevelSelectionAppearance";
    clip.tracks.push_back({"Panel", AnimProperty::Position, {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}}});
    clip.tracks.push_back({"Panel", AnimProperty::Alpha, {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(1.0f)}}});
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        InstallAnim(world);
        SceneObject& root = world.CreateObject("LevelSelection");
        panel = &world.CreateObject("Panel", &root);
        faded = &panel->AddComponent<Faded>();
        anim = &root.AddComponent<Animation>();
        // Switched off so that nothing moves until a test calls Play, which leaves time to set
        // speed and start time first.
        anim->playAutomatically = false;
        anim->AddClip(Slide());
    }
    float X() const { return panel->transform().localPosition().x; }
    // Adding 0.5 before the cast rounds to the nearest frame count, so a product just under a
    // whole number does not lose a frame: 1.1 s gives 11 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) world.Frame(0.1f);
    }

    World world;
    SceneObject* panel = nullptr;
    Faded* faded = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, ForwardPlayRunsToTheEndAndStops) {
    AnimationState& s = anim->State("LevelSelectionAppearance");
    EXPECT_FLOAT_EQ(s.length, 1.0f);
    s.speed = 1.0f;
    anim->Play();
    EXPECT_TRUE(anim->IsPlaying("LevelSelectionAppearance"));
    Run(0.5f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_NEAR(faded->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(s.normalizedTime(), 0.5f, 1e-4f);
    // 1.1 s in all, one frame more than the clip needs, so rounding in the summed steps cannot
    // leave it just short of its end.
    Run(0.6f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 10.0f);
    // Stopping at the end rewinds the time but not the pose: x stays at 10 while time reads 0.
    EXPECT_EQ(s.time, 0.0f);
}

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardsFromTheSetTimeAndStopsAtZero) {
    AnimationState& s = anim->State("LevelSelectionAppearance");
    s.speed = -2.0f;
    // Playing backwards begins at whatever time the state holds, so it has to be put at the end
    // first.
    s.time = s.length;
    anim->Play();
    EXPECT_FLOAT_EQ(X(), 10.0f);  // the end pose shows at once
    Run(0.2f);
    // At speed -2, 0.2 s of frames takes 0.4 s off the clip: time goes from 1.0 to 0.6, and x is
    // 6.
    EXPECT_NEAR(X(), 6.0f, 1e-3f);
    Run(0.4f);  // float frame steps may leave a hair above 0 after exactly 0.5 s
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(faded->alpha(), 0.0f);

    // Forwards again from where it stopped.
    s.speed = 1.0f;
    anim->Play();
    Run(1.1f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(AnimationTest, PausedGameTimeHoldsThePose) {
    anim->Play();
    Run(0.3f);
    const float held = X();
    // With a time scale of 0 the frames still run but the clip gets no time. Holding is not
    // stopping, so the state must still count as playing.
    world.time().timeScale = 0.0f;
    Run(1.0f);
    EXPECT_FLOAT_EQ(X(), held);
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(AnimationTest, UnknownStatesAreReportedNotInvented) {
    QuietLog quiet;
    // The three lookups fail in different ways: State throws, Play with a name returns false, and
    // FindState returns null.
    EXPECT_THROW(anim->State("Missing"), ConfigFault);
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_EQ(anim->FindState("Missing"), nullptr);
    anim->defaultClip = "AlsoMissing";
    anim->Play();
    // A default clip that names nothing plays nothing. There is no falling back to the clip the
    // fixture added.
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, PlayingAnotherStateStopsAndRewindsTheFirst) {
    AnimationClip pulse;
    pulse.name = "Pulse";
    pulse.loop = true;
    pulse.tracks.push_back({"Panel", AnimProperty::Scale, {{0.0f, glm::vec3(1)}, {0.5f, glm::vec3(2)}}});
    anim->AddClip(pulse);
    anim->Play();
    Run(0.3f);
    ASSERT_TRUE(anim->Play("Pulse"));
    EXPECT_FALSE(anim->IsPlaying("LevelSelectionAppearance"));
    EXPECT_EQ(anim->State("LevelSelectionAppearance").time, 0.0f);
    // Four times the 0.5 s length of the pulse, so it has to wrap several times.
    Run(2.0f);
    EXPECT_TRUE(anim->IsPlaying("Pulse"));  // a looping clip never runs off its end
}

TEST(AnimationScene, ClipsAreReadFromSceneDataAndPlayAutomatically) {
    World world;
    InstallAnim(world);
    // The empty path aims the track at the object that holds the Animation. A key is a time
    // followed by either one value for all three axes, as in [0, 1], or one value for each, as in
    // [2, 3, 3, 1].
    const char* scene = R"({"objects": [{"name": "Sign", "components": [{"type": "Animation", "clips": [
        {"name": "Grow", "tracks": [{"path": "", "property": "scale", "keys": [[0, 1], [2, 3, 3, 1]]}]}]}]}]})";
    ASSERT_TRUE(world.scenes().LoadSceneText(scene, "sign.json"));
    SceneObject* sign = world.Find("Sign");
    Animation* anim = sign->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FLOAT_EQ(anim->State("Grow").length, 2.0f);
    // No frame has run and nothing called Play, so loading the scene alone must have started the
    // clip.
    EXPECT_TRUE(anim->IsPlaying("Grow"));
    for (int i = 0; i < 10; ++i) world.Frame(0.1f);
    // Halfway through the 2 s clip, x is midway from 1 to 3, while z goes from 1 to 1 and stays
    // put.
    EXPECT_NEAR(sign->transform().localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(sign->transform().localScale().z, 1.0f, 1e-3f);
}

TEST(AnimationScene, BadTrackDataFailsTheLoadNamingTheField) {
    World world;
    InstallAnim(world);
    QuietLog quiet;
    const char* badProperty = R"({"objects": [{"name": "Sign", "components": [{"type": "Animation", "clips": [
        {"name": "Grow", "tracks": [{"property": "colour", "keys": []}]}]}]}]})";
    Result<> r = world.scenes().LoadSceneText(badProperty, "sign.json");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error().find("colour"), std::string::npos) << r.error();
    // The key has a time and two values, which is neither one value for all axes nor three.
    const char* badKey = R"({"objects": [{"name": "Sign", "components": [{"type": "Animation", "clips": [
        {"name": "Grow", "tracks": [{"property": "alpha", "keys": [[0, 1, 2]]}]}]}]}]})";
    r = world.scenes().LoadSceneText(badKey, "sign.json");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error().find("keys"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace engine
