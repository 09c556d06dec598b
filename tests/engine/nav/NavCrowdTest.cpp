#include <gtest/gtest.h>

#include <algorithm>

#include <DetourCrowd.h>

#include <glm/geometric.hpp>

#include "NavFixture.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBaker.h"

namespace engine {
namespace {

// The crowd steps beside its caller: what is asked of it meanwhile must reach it whole and in order.
class NavCrowdBeside : public ::testing::Test {
protected:
    void SetUp() override {
        Result<std::shared_ptr<const NavMeshData>> baked = BakeNavMesh(test::FloorWithWall(), {});
        ASSERT_TRUE(baked && *baked);
        data = *baked;
        Result<std::unique_ptr<NavMesh>> made = NavMesh::Create(*data);
        ASSERT_TRUE(made);
        mesh = std::move(made).value();
        crowd = NavCrowd::Create(*mesh, 4, 0.5f);
        ASSERT_TRUE(crowd);
        walker = crowd->Add({-10, 0, -10}, NavAgentParams{});
        ASSERT_GE(walker, 0);
    }
    NavPoint Point(const glm::vec3& p) const { return *mesh->FindNearest(p, glm::vec3(2.0f)); }

    std::shared_ptr<const NavMeshData> data;
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<NavCrowd> crowd;
    int walker = -1;
};

TEST_F(NavCrowdBeside, RequestsMadeDuringAStepAreSentAfterItInTheOrderMade) {
    const NavPoint east = Point({10, 0, -10}), north = Point({-10, 0, 10});
    ASSERT_TRUE(crowd->RequestTarget(walker, east));
    crowd->Update(0.1f);
    EXPECT_TRUE(crowd->RequestTarget(walker, north));
    crowd->RequestVelocity(walker, glm::vec3(0.0f));  // the last asked wins: brake
    EXPECT_EQ(crowd->agent(walker).targetState, DT_CROWDAGENT_TARGET_VELOCITY);

    crowd->Update(0.1f);
    crowd->RequestVelocity(walker, glm::vec3(0.0f));
    EXPECT_TRUE(crowd->RequestTarget(walker, north));
    const dtCrowdAgent& a = crowd->agent(walker);
    EXPECT_EQ(a.targetState, DT_CROWDAGENT_TARGET_REQUESTING);
    EXPECT_EQ(a.targetRef, north.polygon);
    EXPECT_FALSE(crowd->RequestTarget(walker, NavPoint{}));  // no polygon: refused at once, as when idle
}

TEST_F(NavCrowdBeside, EachUpdateIsTakenOnceAndMovesTheWalker) {
    EXPECT_FALSE(crowd->TakeUpdated());
    ASSERT_TRUE(crowd->RequestTarget(walker, Point({10, 0, -10})));
    for (int i = 0; i < 10; ++i) {
        crowd->Update(0.1f);
        EXPECT_TRUE(crowd->TakeUpdated());
        EXPECT_FALSE(crowd->TakeUpdated());
    }
    EXPECT_GT(crowd->position(walker).x, -9.0f);
}

TEST_F(NavCrowdBeside, AParkedWalkerIsWokenByATargetSentDuringAStep) {
    crowd->RequestVelocity(walker, glm::vec3(0.0f));
    crowd->Update(0.1f);
    crowd->Park(walker);
    ASSERT_EQ(crowd->agent(walker).state, DT_CROWDAGENT_STATE_INVALID);
    crowd->Update(0.1f);
    ASSERT_TRUE(crowd->RequestTarget(walker, Point({10, 0, -10})));
    EXPECT_EQ(crowd->agent(walker).state, DT_CROWDAGENT_STATE_WALKING);
    for (int i = 0; i < 10; ++i) crowd->Update(0.1f);
    EXPECT_GT(crowd->position(walker).x, -9.0f);
}

// What an update left is copied as it finishes: it must be what the walker itself holds, and must not
// offer the walk left on a path the walker has been sent away from since.
TEST_F(NavCrowdBeside, LandedValuesAreTheWalkersAndForgetAPathLeftSince) {
    const int other = crowd->Add({-10, 0, -9}, NavAgentParams{});
    ASSERT_GE(other, 0);
    EXPECT_EQ(crowd->landed(other).position, crowd->position(other));  // as added, before any update
    EXPECT_LT(crowd->landed(other).left, 0.0f);
    const glm::vec3 goal = Point({-9, 0, -10}).position;
    ASSERT_TRUE(crowd->RequestTarget(walker, Point(goal)));
    for (int i = 0; i < 5; ++i) crowd->Update(0.1f);
    ASSERT_TRUE(crowd->TakeUpdated());
    const dtCrowdAgent& a = crowd->agent(walker);
    const NavLanded& landed = crowd->landed(walker);
    EXPECT_EQ(landed.position, crowd->position(walker));
    EXPECT_EQ(landed.velocity, crowd->velocity(walker));
    EXPECT_EQ(landed.neighbours, a.nneis);
    EXPECT_GT(landed.neighbours, 0);  // the other stands a metre off
    ASSERT_EQ(a.targetState, DT_CROWDAGENT_TARGET_VALID);
    EXPECT_NEAR(landed.left, glm::distance(crowd->position(walker), goal), 0.05f);

    crowd->Update(0.1f);
    ASSERT_TRUE(crowd->RequestTarget(walker, Point({10, 0, 10})));  // asked while the update runs
    ASSERT_TRUE(crowd->TakeUpdated());
    EXPECT_LT(crowd->landed(walker).left, 0.0f);
    crowd->Park(other);
    EXPECT_EQ(crowd->landed(other).neighbours, 0);
    EXPECT_EQ(crowd->landed(other).velocity, glm::vec3(0.0f));
}

// The crowd is stepped in parts, each steering some of the walkers and seeing the rest where the step
// before left them: two walkers meeting head on must still step round each other, whichever part has each.
TEST_F(NavCrowdBeside, WalkersMeetingHeadOnGoRoundEachOther) {
    const int other = crowd->Add({10, 0, -10}, NavAgentParams{});
    ASSERT_GE(other, 0);
    ASSERT_TRUE(crowd->RequestTarget(walker, Point({10, 0, -10})));
    ASSERT_TRUE(crowd->RequestTarget(other, Point({-10, 0, -10})));
    float closest = 100.0f;
    for (int i = 0; i < 200; ++i) {
        crowd->Update(0.05f);
        closest = std::min(closest, glm::distance(crowd->position(walker), crowd->position(other)));
    }
    EXPECT_GT(closest, 0.8f);  // each has a radius of 0.5
    EXPECT_GT(crowd->position(walker).x, 8.0f);
    EXPECT_LT(crowd->position(other).x, -8.0f);
}

// A scene can end while the crowd's parts are still working out a step: the crowd must outlast them.
TEST_F(NavCrowdBeside, ACrowdGoneDuringAnUpdateIsLeftOnlyOnceTheUpdateHasFinished) {
    for (int i = 0; i < 50; ++i) {
        std::unique_ptr<NavCrowd> brief = NavCrowd::Create(*mesh, 4, 0.5f);
        ASSERT_TRUE(brief);
        for (const glm::vec3& at : {glm::vec3(-10, 0, -10), glm::vec3(10, 0, -10)}) {
            const int w = brief->Add(at, NavAgentParams{});
            ASSERT_GE(w, 0);
            ASSERT_TRUE(brief->RequestTarget(w, Point(-at)));
        }
        brief->Update(0.1f);
    }  // each went with its update running; the sanitizers see any write after it
}

}  // namespace
}  // namespace engine
