/*
 * Checks that checkpoints show in turn, that the guide arrow turns to the current one, and that a
 * wall sign lights its arrows in sequence. Chain wires checkpoints and the arrow to a controller,
 * and PassThrough then drives the rider's box through a trigger, which makes the controller hide
 * that checkpoint, show the next and retarget the arrow. Visibility and the arrow's angle are read
 * back after whole frames, so a test has to step the world before it looks. The wall sign tests
 * stand apart and depend only on elapsed time.
 */
#include <glm/gtc/quaternion.hpp>

#include "GameFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/RigidBody.h"
#include "game/navigation/Checkpoint.h"
#include "game/navigation/CheckpointController.h"
#include "game/navigation/LookAtTargetController.h"
#include "game/navigation/WallArrowAnimation.h"

namespace game::test {
namespace {

/// Angle in degrees between the object's forward axis and the way to the point.
float AngleTo(const engine::SceneObject& o, glm::vec3 point) {
    const glm::vec3 way = glm::normalize(point - o.transform().position());
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN
    // and the angle checks would fail, hence the clamp. The point must differ from the object's
    // position, or normalize divides by zero.
    return glm::degrees(std::acos(std::clamp(glm::dot(o.transform().forward(), way), -1.0f, 1.0f)));
}

/// A route of checkpoints on a row along +z, a guide arrow at the origin facing +x and a body that
/// drives through them.
class CheckpointTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::InstallPhysics(world);
        arrowObject = &Make("Arrow");
        arrowObject->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        arrow = &arrowObject->AddComponent<LookAtTargetController>();
        // Without smoothing one frame brings the arrow fully round, so the chain tests can ask for
        // less than 0.5 degrees straight after a step.
        arrow->smooth = false;
        rider = &Make("Rider");
        // An arbitrary tag: the chain advances for this rider, so passing a checkpoint does not
        // hang on a particular tag.
        rider->SetTag("Whatever");
        rider->AddComponent<engine::RigidBody>().isKinematic = true;
        rider->AddComponent<engine::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
        rider->transform().SetPosition({0.0f, 0.5f, -20.0f});
    }
    /// A chain of n checkpoints at x = 5 k, z = 10 (k + 1).
    CheckpointController& Chain(int n) {
        engine::SceneObject& route = Make("Route");
        // The route stays inactive until the arrow and the whole list are set, so the controller
        // does not start on a half-filled chain. The frame after activation lets the first
        // checkpoint show and the arrow turn.
        route.SetActive(false);
        CheckpointController& c = route.AddComponent<CheckpointController>();
        c.Arrow = arrow;
        for (int k = 0; k < n; ++k) c.CheckpointsList.items().push_back(&CheckpointAt(k));
        route.SetActive(true);
        world.Frame(0.02f);
        return c;
    }
    Checkpoint& CheckpointAt(int k) {
        engine::SceneObject& o = Make(("Checkpoint" + std::to_string(k + 1)).c_str());
        // For k = 0, 1, 2 this gives (0, 1, 10), (5, 1, 20) and (10, 1, 30). The boxes are 1 m
        // deep and 10 m apart in z, so the rider's 1 m box inside one cannot touch its neighbour.
        o.transform().SetPosition({5.0f * static_cast<float>(k), 1.0f, 10.0f * static_cast<float>(k + 1)});
        engine::BoxCollider& b = o.AddComponent<engine::BoxCollider>();
        b.size = {3.0f, 2.0f, 1.0f};
        b.isTrigger = true;
        return o.AddComponent<Checkpoint>();
    }
    /// The rider passes through the checkpoint and out again.
    void PassThrough(const Checkpoint& c) {
        // The move is a jump, so each position needs its own frame: the first lets physics report
        // the entry, the second the exit. Without the second frame a repeated pass through the
        // same checkpoint would not count as a new entry.
        rider->transform().SetPosition(c.transform().position());
        world.Frame(0.02f);
        rider->transform().SetPosition({0.0f, 0.5f, -20.0f});
        world.Frame(0.02f);
    }
    std::vector<bool> Shown(const CheckpointController& c) const {
        std::vector<bool> out;
        for (const auto& cp : c.CheckpointsList) out.push_back(cp->object().activeSelf());
        return out;
    }

    engine::SceneObject* arrowObject = nullptr;
    LookAtTargetController* arrow = nullptr;
    engine::SceneObject* rider = nullptr;
};

TEST_F(CheckpointTest, AChainOfThreeShowsOneAtATimeWithTheArrowOnItAndEndsWithNothingShown) {
    CheckpointController& chain = Chain(3);
    EXPECT_EQ(Shown(chain), (std::vector<bool>{true, false, false}));
    EXPECT_LT(AngleTo(*arrowObject, chain.CheckpointsList[0]->transform().position()), 0.5f);

    PassThrough(*chain.CheckpointsList[0]);
    EXPECT_EQ(Shown(chain), (std::vector<bool>{false, true, false}));
    EXPECT_LT(AngleTo(*arrowObject, chain.CheckpointsList[1]->transform().position()), 0.5f);

    PassThrough(*chain.CheckpointsList[1]);
    EXPECT_EQ(Shown(chain), (std::vector<bool>{false, false, true}));
    PassThrough(*chain.CheckpointsList[2]);
    EXPECT_EQ(Shown(chain), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(arrowObject->activeSelf());
    // The end of the chain leaves the last checkpoint passed as the current one instead of
    // clearing it.
    EXPECT_EQ(chain.currentCheckpoint(), chain.CheckpointsList[2].get());
    EXPECT_EQ(engine::Log::Count("Activate"), 3u);

    // A passed checkpoint never comes back.
    chain.CheckpointsList[0]->object().SetActive(true);
    PassThrough(*chain.CheckpointsList[0]);
    EXPECT_FALSE(arrowObject->activeSelf());
    // Three passes bring the id to 3, the size of the list, and a further entry into the first
    // checkpoint does not raise it.
    EXPECT_EQ(chain.checkpointId(), 3);
}

TEST_F(CheckpointTest, AChainOfOneEndsAtItsFirstEntry) {
    CheckpointController& chain = Chain(1);
    EXPECT_TRUE(chain.CheckpointsList[0]->object().activeSelf());
    PassThrough(*chain.CheckpointsList[0]);
    EXPECT_FALSE(chain.CheckpointsList[0]->object().activeSelf());
    EXPECT_FALSE(arrowObject->activeSelf());
}

TEST_F(CheckpointTest, AnEmptyChainLeavesTheArrowAsTheSceneSetIt) {
    const glm::quat before = arrowObject->transform().rotation();
    Chain(0);
    world.Frame(0.02f);
    EXPECT_TRUE(arrowObject->activeSelf());
    // The rotation is compared exactly, because an empty chain sets no target and so nothing may
    // turn the arrow at all.
    EXPECT_EQ(arrowObject->transform().rotation(), before);
    EXPECT_FALSE(arrow->Target);
}

TEST_F(CheckpointTest, EveryEntryLogsActivateAlsoOfACheckpointWithNoCallbacks) {
    Checkpoint& loose = CheckpointAt(4);
    // No controller owns this checkpoint, so nothing hides it after a pass and the same one can be
    // entered three times.
    for (int i = 0; i < 3; ++i) PassThrough(loose);
    EXPECT_EQ(engine::Log::Count("Activate"), 3u);
}

TEST_F(CheckpointTest, TheArrowTurnsAShareOfTheRemainingAngleEachFrameAndAtOnceWhenTheShareReachesOne) {
    engine::SceneObject& target = Make("Target");
    target.transform().SetPosition({0.0f, 0.0f, 10.0f});  // 90 degrees to the arrow's left
    arrow->smooth = true;
    arrow->Target = &target;
    world.Frame(1.0f / 30.0f);  // 6 / 30 of the turn
    EXPECT_NEAR(AngleTo(*arrowObject, target.transform().position()), 90.0f * 0.8f, 0.5f);
    // The cap on a frame's length is raised so that the 0.2 s step counts in full. Cut below 1/6
    // s, it would give a share under 1 and leave some of the angle.
    world.time().maximumDeltaTime = 0.25f;
    world.Frame(0.2f);  // 0.2 x 6 = 1.2: all of it
    EXPECT_LT(AngleTo(*arrowObject, target.transform().position()), 0.1f);
}

TEST_F(CheckpointTest, WithoutATargetTheArrowKeepsItsRotation) {
    const glm::quat before = arrowObject->transform().rotation();
    arrow->smooth = true;
    world.Frame(0.2f);
    EXPECT_EQ(arrowObject->transform().rotation(), before);
}

class WallArrowTest : public GameFixture {
protected:
    WallArrowAnimation& Sign(int arrows) {
        engine::SceneObject& o = Make("Sign");
        // The sign is held inactive while its array is filled and only arrow 0 starts lit. Each
        // call also repoints `sign`, so Lit reads the sign made last.
        o.SetActive(false);
        sign = &o.AddComponent<WallArrowAnimation>();
        sign->delayTime = 0.5f;
        for (int i = 0; i < arrows; ++i) {
            engine::SceneObject& a = Make(("Arrow" + std::to_string(i)).c_str(), &o);
            a.SetActive(i == 0);
            sign->arrowArray.items().push_back(&a);
        }
        o.SetActive(true);
        return *sign;
    }
    /// Which arrows are lit, as a string of 0 and 1.
    std::string Lit() const {
        std::string s;
        for (const auto& a : sign->arrowArray) s += a->activeSelf() ? '1' : '0';
        return s;
    }
    WallArrowAnimation* sign = nullptr;
};

TEST_F(WallArrowTest, FourArrowsLightInTurnEachForHalfASecond) {
    Sign(4);
    std::string seen;
    for (int i = 0; i < 10; ++i) {
        // The first run is half an interval, so samples fall at 0.25, 0.75, 1.25 s and so on,
        // midway between switches, where frame rounding cannot change the answer. The tenth
        // sample, at 4.75 s, is in interval 9, and 9 mod 4 lights arrow 1.
        Run(i == 0 ? 0.25f : 0.5f, 0.05f);
        seen += Lit() + " ";
    }
    EXPECT_EQ(seen, "1000 0100 0010 0001 1000 0100 0010 0001 1000 0100 ");
}

TEST_F(WallArrowTest, ASignOfOneArrowKeepsItLitAndOneOfNoneShowsNothing) {
    Sign(1);
    // Put out by hand, so that a lit arrow below proves the sign relights it and does not merely
    // leave it as built.
    sign->arrowArray[0]->SetActive(false);
    for (int i = 0; i < 6; ++i) {
        Run(0.5f, 0.05f);
        EXPECT_EQ(Lit(), "1");
    }
    engine::Log::Clear();
    Sign(0);
    Run(2.0f, 0.05f);
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

}  // namespace
}  // namespace game::test
