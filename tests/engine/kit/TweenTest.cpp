/*
 * Drives tweens by stepping a world in frames of 0.1 s and checks where objects are and when
 * completion handlers run. The fixture gives each test a fresh world with the kit installed and
 * one object carrying a component that records its completions. A tween names its handler by
 * string, which must match the name given in Describe.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kit/KitModule.h"
#include "engine/kit/tween/Tween.h"

namespace engine {
namespace {

using tween::Ease;
using tween::TweenOptions;

class Product : public Component {
    EC_COMPONENT(Product)
public:
    template <class B>
    static void Describe(B& b) {
        b.Handler("ComplateAnimation", &Product::ComplateAnimation);
    }
    void ComplateAnimation() {
        ++completed;
        // Recorded before any chained move starts, so it holds the place where the finished move
        // left the object.
        landedAt = transform().position();
        if (chainTo) tween::MoveTo(object(), *chainTo, 1.0f, {Ease::Linear});
    }
    int completed = 0;
    glm::vec3 landedAt{0.0f};
    // Borrowed, not owned: the vector must outlive the frame in which the handler reads it.
    const glm::vec3* chainTo = nullptr;
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        InstallKit(world);
        world.registry().Register<Product>();
        object = &world.CreateObject("Product");
        product = &object->AddComponent<Product>();
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame count, so 0.3 s gives 3 frames even if the
        // float product falls just under 3.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) world.Frame(0.1f);
    }
    glm::vec3 P() const { return object->transform().position(); }

    World world;
    SceneObject* object = nullptr;
    Product* product = nullptr;
};

TEST_F(TweenTest, ExponentialEaseOutCoversMostOfTheWayByHalfTimeAndEndsExactly) {
    tween::MoveTo(*object, {10, 0, -4}, 1.0f);
    Run(0.5f);
    // The usual exponential ease-out, 1 - 2^(-10t), is about 0.969 at t = 0.5, which puts x near
    // 9.69.
    EXPECT_GT(P().x, 9.0f);
    EXPECT_LT(P().x, 10.0f);
    EXPECT_TRUE(tween::IsMoving(*object));
    Run(0.5f);
    EXPECT_EQ(P(), glm::vec3(10, 0, -4));
    EXPECT_FALSE(tween::IsMoving(*object));
}

TEST_F(TweenTest, LinearEaseMovesAtAConstantRate) {
    object->transform().SetPosition({2, 0, 0});
    tween::MoveTo(*object, {12, 0, 0}, 1.0f, {Ease::Linear});
    Run(0.3f);
    EXPECT_NEAR(P().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, ANewMoveReplacesTheRunningOneFromWhereTheObjectIs) {
    tween::MoveTo(*object, {10, 0, 0}, 1.0f, {Ease::OutExpo, 0.0f, "ComplateAnimation"});
    Run(0.3f);
    const glm::vec3 midway = P();
    tween::MoveTo(*object, {0, 0, 10}, 1.0f, {Ease::Linear});
    Run(0.5f);
    // The second move runs from midway.x to 0, so halfway through x is half of midway.x and z is
    // 5.
    EXPECT_NEAR(P().x, midway.x * 0.5f, 1e-3f);
    EXPECT_NEAR(P().z, 5.0f, 1e-3f);
    Run(0.6f);
    EXPECT_EQ(P(), glm::vec3(0, 0, 10));
    EXPECT_EQ(product->completed, 0);  // the replaced move never completes
}

TEST_F(TweenTest, CompletionCallsTheNamedHandlerOnceAtTheTarget) {
    tween::MoveTo(*object, {1, 2, 3}, 0.5f, {Ease::OutExpo, 0.0f, "ComplateAnimation"});
    Run(0.4f);
    EXPECT_EQ(product->completed, 0);
    // Runs to 0.7 s, past the 0.5 s end, so a repeated completion call would show in the count.
    Run(0.3f);
    EXPECT_EQ(product->completed, 1);
    EXPECT_EQ(product->landedAt, glm::vec3(1, 2, 3));
}

TEST_F(TweenTest, ACompletionHandlerMayStartTheNextMove) {
    const glm::vec3 next{0, 5, 0};
    product->chainTo = &next;
    tween::MoveTo(*object, {4, 0, 0}, 0.2f, {Ease::Linear, 0.0f, "ComplateAnimation"});
    Run(0.3f);
    EXPECT_EQ(product->completed, 1);
    EXPECT_TRUE(tween::IsMoving(*object));
    Run(1.1f);
    EXPECT_EQ(P(), next);
    // The chained move names no handler, so its end leaves the count at 1.
    EXPECT_EQ(product->completed, 1);
}

TEST_F(TweenTest, LocalXSlideLeavesYAndZAloneAndCallsBackAnotherObject) {
    SceneObject& strip = world.CreateObject("Strip");
    strip.transform().SetPosition({100, 0, 0});
    SceneObject& levelImage = world.CreateObject("LevelImage", &strip);
    levelImage.transform().SetLocalPosition({0, 7, 3});
    tween::MoveLocalX(levelImage, -950.0f, 0.5f, {Ease::Linear, 0.0f, "ComplateAnimation", object});
    Run(0.2f);
    // Changes y from 7 to 8 in mid-slide; the final 8 shows that the later steps write x alone.
    levelImage.transform().SetLocalPosition({levelImage.transform().localPosition().x, 8, 3});
    Run(0.4f);
    EXPECT_EQ(levelImage.transform().localPosition(), glm::vec3(-950, 8, 3));
    EXPECT_EQ(product->completed, 1);
}

TEST_F(TweenTest, DelayAndPauseHoldTheObject) {
    tween::MoveTo(*object, {10, 0, 0}, 1.0f, {Ease::Linear, 0.5f});
    Run(0.4f);
    EXPECT_EQ(P().x, 0.0f);
    world.time().timeScale = 0.0f;
    Run(1.0f);
    EXPECT_EQ(P().x, 0.0f);
    world.time().timeScale = 1.0f;
    // The pause used up none of the delay: 0.1 s of it is left, then 0.5 s of movement brings x to
    // 5.
    Run(0.6f);
    EXPECT_NEAR(P().x, 5.0f, 1e-3f);
}

TEST_F(TweenTest, AnUnknownHandlerIsReported) {
    QuietLog quiet;
    Log::Clear();
    tween::MoveTo(*object, {1, 0, 0}, 0.1f, {Ease::Linear, 0.0f, "NoSuchHandler"});
    Run(0.2f);
    // The move still reaches its target although the handler lookup fails.
    EXPECT_EQ(P(), glm::vec3(1, 0, 0));
    EXPECT_TRUE(Log::Contains("Tween on 'Product': no handler 'NoSuchHandler' on 'Product'"));
}

}  // namespace
}  // namespace engine
