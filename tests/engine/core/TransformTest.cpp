#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

struct AxisCase {
    glm::vec3 euler;
    glm::vec3 forward;
    glm::vec3 right;
    glm::vec3 up;
    friend void PrintTo(const AxisCase& c, std::ostream* os) {
        *os << "euler(" << c.euler.x << "," << c.euler.y << "," << c.euler.z << ")";
    }
};

class EulerConvention : public ::testing::TestWithParam<AxisCase> {};

TEST_P(EulerConvention, TurnsTheAxesAsTheGameExpects) {
    const AxisCase c = GetParam();
    World world;
    Transform& t = world.CreateObject("T").transform();
    t.SetEulerAngles(c.euler);
    ExpectNear(t.forward(), c.forward);
    ExpectNear(t.right(), c.right);
    ExpectNear(t.up(), c.up);
}

INSTANTIATE_TEST_SUITE_P(Table, EulerConvention,
                         ::testing::Values(AxisCase{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                           // +90 about y is clockwise from above: forward becomes right.
                                           AxisCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                           // +90 about x pitches the nose down.
                                           AxisCase{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                           // +90 about z rolls the up axis to the left.
                                           AxisCase{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                                           // z first, then x, then y.
                                           AxisCase{{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}}));

TEST(Transform, LocalEulerZeroOneEightyThetaPutsOwnUpAtSinCosOnScreen) {
    World world;
    Transform& t = world.CreateObject("Arrow").transform();
    for (float theta : {0.0f, 30.0f, 90.0f, 135.0f, 250.0f}) {
        t.SetLocalEulerAngles({0, 180, theta});
        const glm::vec3 up = t.up();
        EXPECT_NEAR(up.x, std::sin(glm::radians(theta)), 1e-5f) << theta;
        EXPECT_NEAR(up.y, std::cos(glm::radians(theta)), 1e-5f) << theta;
    }
}

TEST(Transform, EulerAnglesRoundTripInZeroTo360) {
    World world;
    Transform& t = world.CreateObject("T").transform();
    for (glm::vec3 e :
         {glm::vec3(10, 20, 30), glm::vec3(350, 181, 5), glm::vec3(0, 270, 0), glm::vec3(45, 0, 300)}) {
        t.SetLocalEulerAngles(e);
        ExpectNear(t.localEulerAngles(), e, 1e-2f);
    }
    t.SetLocalEulerAngles({0, -90, 0});
    ExpectNear(t.localEulerAngles(), {0, 270, 0}, 1e-2f);
}

TEST(Transform, RotateAboutOwnOrWorldAxis) {
    World world;
    Transform& t = world.CreateObject("T").transform();
    t.SetEulerAngles({0, 0, 90});  // rolled: own up points to world -x
    Transform& u = world.CreateObject("U").transform();
    u.SetEulerAngles({0, 0, 90});

    t.Rotate({0, 90, 0}, Space::Self);   // about its own up (world -x)
    u.Rotate({0, 90, 0}, Space::World);  // about world up
    ExpectNear(t.forward(), {0, 1, 0});
    ExpectNear(u.forward(), {1, 0, 0});
}

TEST(Transform, LookAtPointsForwardWithWorldUp) {
    World world;
    Transform& t = world.CreateObject("T").transform();
    t.SetPosition({1, 1, 1});
    t.LookAt({1, 1, 5});
    ExpectNear(t.forward(), {0, 0, 1});
    t.LookAt({4, 1, 1});
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.up(), {0, 1, 0});
    t.LookAt({1, 10, 1});  // straight up: still a valid rotation
    ExpectNear(t.forward(), {0, 1, 0});
}

TEST(Transform, WorldAndLocalPointsThroughAParentChain) {
    World world;
    SceneObject& parent = world.CreateObject("P");
    parent.transform().SetLocalPosition({5, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& child = world.CreateObject("C", &parent);
    child.transform().SetLocalPosition({0, 0, 1});

    ExpectNear(child.transform().position(), {7, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint({7, 0, 0}), {0, 0, 1});
    child.transform().SetPosition({5, 4, 0});
    ExpectNear(child.transform().localPosition(), {0, 2, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    // Moving the parent moves the child's world placement too.
    parent.transform().SetLocalPosition({0, 0, 0});
    ExpectNear(child.transform().position(), {0, 4, 0});

    // Placed and turned in one go under the turned parent, it ends where the two calls leave it, as
    // one change.
    SceneObject& twin = world.CreateObject("T", &parent);
    const glm::vec3 at{1, 2, 3};
    const glm::quat facing = EulerToQuat({10, 70, 0});
    child.transform().SetPosition(at);
    child.transform().SetRotation(facing);
    const uint64_t before = twin.transform().version();
    twin.transform().SetPositionAndRotation(at, facing);
    EXPECT_EQ(twin.transform().version(), before + 1);
    ExpectNear(twin.transform().localPosition(), child.transform().localPosition());
    EXPECT_GT(std::abs(glm::dot(twin.transform().localRotation(), child.transform().localRotation())),
              0.99999f);
    ExpectNear(twin.transform().position(), at);
}

TEST(Transform, WorldMatrixIsTranslateRotateScaleDownTheChain) {
    World world;
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B", &a);
    SceneObject& c = world.CreateObject("C", &b);
    a.transform().SetLocalPosition({1, 2, 3});
    a.transform().SetLocalEulerAngles({10, 20, 30});
    a.transform().SetLocalScale({2, 1, 0.5f});
    b.transform().SetLocalPosition({-4, 0.5f, 2});
    b.transform().SetLocalEulerAngles({0, 75, 5});
    c.transform().SetLocalPosition({0.25f, 0, -1});
    c.transform().SetLocalScale({1, 3, 1});
    glm::mat4 expected(1.0f);
    for (const SceneObject* o : {&a, &b, &c}) {
        const Transform& t = o->transform();
        expected = expected * glm::translate(glm::mat4(1.0f), t.localPosition()) *
                   glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    }
    const glm::mat4& got = c.transform().localToWorld();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(got[col][row], expected[col][row], 1e-5f) << col << row;
    ExpectNear(c.transform().InverseTransformPoint(c.transform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(Transform, EveryMoveOfAParentChangesTheChildsVersionAndPlaceEvenUnread) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& child = world.CreateObject("Child", &parent);
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().position(), {0, 0, 1});
    const uint64_t first = child.transform().version();
    parent.transform().SetLocalPosition({5, 0, 0});
    const uint64_t second = child.transform().version();
    EXPECT_NE(second, first);
    // Moved again before anyone read the child's place: a stale subtree is not walked twice, but the
    // child must still tell it has moved.
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_NE(child.transform().version(), second);
    ExpectNear(child.transform().position(), {6, 0, 0});
    EXPECT_EQ(child.transform().version(), child.transform().version());  // reading changes nothing

    // Re-parented while stale, it keeps its place in the world and reads as moved.
    SceneObject& other = world.CreateObject("Other");
    other.transform().SetLocalPosition({0, 3, 0});
    parent.transform().SetLocalPosition({7, 0, 0});
    const uint64_t before = child.transform().version();
    child.SetParent(&other, true);
    EXPECT_NE(child.transform().version(), before);
    ExpectNear(child.transform().position(), {8, 0, 0});
    other.transform().SetLocalPosition({0, 0, 0});
    ExpectNear(child.transform().position(), {8, -3, 0});
}

TEST(Transform, AnyMixOfMovesAndReadsDownAChainGivesEveryNodeItsPlaceAndANewVersionWhenItMoved) {
    // A chain with a side branch; moves and reads in a fixed pseudo-random order, checked against the
    // product of the local placements and against which node or ancestor moved since the last read.
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& mid = world.CreateObject("Mid", &root);
    SceneObject& leaf = world.CreateObject("Leaf", &mid);
    SceneObject& side = world.CreateObject("Side", &root);
    SceneObject* nodes[] = {&root, &mid, &leaf, &side};
    const int parentOf[] = {-1, 0, 1, 0};
    uint64_t seen[4] = {0, 0, 0, 0};
    bool movedSince[4] = {true, true, true, true};
    uint32_t state = 12345;
    const auto next = [&](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    for (int op = 0; op < 400; ++op) {
        const uint32_t n = next(4);
        Transform& t = nodes[n]->transform();
        if (next(2) == 0) {
            if (next(2) == 0) {
                t.SetLocalPosition({float(next(7)), float(next(5)), float(next(3))});
            } else {
                t.SetLocalEulerAngles({0, float(next(360)), 0});
            }
            for (int k = 0; k < 4; ++k) {
                for (int a = k; a >= 0; a = parentOf[a])
                    if (a == static_cast<int>(n)) movedSince[k] = true;
            }
            continue;
        }
        glm::mat4 expected(1.0f);
        for (int a = static_cast<int>(n); a >= 0; a = parentOf[a]) {
            const Transform& at = nodes[a]->transform();
            expected = glm::translate(glm::mat4(1.0f), at.localPosition()) *
                       glm::mat4_cast(at.localRotation()) * expected;
        }
        ExpectNear(t.position(), glm::vec3(expected[3]), 1e-3f);
        const uint64_t v = t.version();
        EXPECT_EQ(v != seen[n], movedSince[n]) << "op " << op << " node " << n;
        seen[n] = v;
        movedSince[n] = false;
    }
}

TEST(Transform, AWatchedTransformIsHandedOutOnceForEveryMoveOfItOrAnAncestorUntilUnwatched) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& watched = world.CreateObject("Watched", &parent);
    SceneObject& quiet = world.CreateObject("Quiet", &parent);
    watched.transform().Watch();
    std::vector<Transform*> moved;
    const auto take = [&] {
        world.TakeMovedTransforms(moved);
        return moved;
    };
    const std::vector<Transform*> just{&watched.transform()}, none;
    EXPECT_EQ(take(), none);

    // Moved itself, then through its parent before anyone looked: handed out once.
    watched.transform().SetLocalPosition({1, 0, 0});
    parent.transform().SetLocalPosition({0, 2, 0});
    quiet.transform().SetLocalPosition({0, 0, 3});
    EXPECT_EQ(take(), just);
    EXPECT_EQ(take(), none);
    // Handed out up to date: the next move of the parent reaches it again, and so does a turn.
    parent.transform().SetLocalPosition({0, 4, 0});
    EXPECT_EQ(take(), just);
    ExpectNear(moved[0]->position(), {1, 4, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(take(), just);

    // Counted watches: it stays watched until the last one ends, and is taken out of a pending list.
    watched.transform().Watch();
    watched.transform().Unwatch();
    parent.transform().SetLocalPosition({0, 0, 0});
    watched.transform().Unwatch();
    EXPECT_EQ(take(), none);
    parent.transform().SetLocalPosition({0, 1, 0});
    EXPECT_EQ(take(), none);

    // One destroyed while its move is pending is not handed out.
    watched.transform().Watch();
    parent.transform().SetLocalPosition({0, 5, 0});
    world.Destroy(watched);
    world.Frame(0.01f);
    EXPECT_EQ(take(), none);
}

}  // namespace
}  // namespace engine
