#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "NavFixture.h"

namespace engine {
namespace {

using test::FloorWithWall;
using test::InsideWall;

class NavAgentWalk : public test::NavWorld {
protected:
    void SetUp() override { ASSERT_TRUE(nav->Build(FloorWithWall())); }

    static constexpr float kWindowFrame = 1.0f / 60.0f;
    /// Half a second of 60 Hz frames to reach its speed, then a second in which the walker must move its
    /// speed's worth in every frame; `also` checks more of each frame. Returns the distance of a frame.
    float WalkSteadily(NavAgent& agent, const std::function<void(const glm::vec3&, int)>& also = {}) {
        for (int i = 0; i < 30; ++i) world.Frame(kWindowFrame);
        const float perFrame = agent.speed * kWindowFrame;
        glm::vec3 last = agent.transform().position();
        for (int i = 0; i < 60; ++i) {
            world.Frame(kWindowFrame);
            const glm::vec3 now = agent.transform().position();
            EXPECT_NEAR(glm::distance(last, now), perFrame, perFrame * 0.25f) << "frame " << i;
            if (also) also(now, i);
            last = now;
        }
        return perFrame;
    }
};

TEST_F(NavAgentWalk, WalksAroundTheWallToAPointBehindIt) {
    NavAgent& agent = SpawnAgent({0, 0, -5});
    const glm::vec3 goal(0, 0, 5);
    float travelled = 0.0f;
    glm::vec3 last = agent.transform().position();
    bool facedMotion = false;
    const bool arrived = RunUntil([&] {
        // Asked again every frame, as the pedestrians do: the walk must go on, not restart.
        EXPECT_TRUE(agent.SetDestination(goal));
        const glm::vec3 p = agent.transform().position();
        EXPECT_FALSE(InsideWall(p)) << p.x << ", " << p.z;
        travelled += glm::distance(last, p);
        last = p;
        const glm::vec3 v = agent.velocity();
        if (glm::length(v) > 1.0f) {
            facedMotion = facedMotion || glm::dot(agent.transform().forward(), glm::normalize(v)) > 0.9f;
        }
        return glm::distance(p, goal) < 0.3f;
    });
    ASSERT_TRUE(arrived) << "stuck at " << last.x << ", " << last.z;
    EXPECT_GT(travelled, 10.0f + 1.0f);  // longer than the straight line through the wall
    EXPECT_TRUE(facedMotion);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.02f);  // on the floor, not a cell above it

    RunUntil([&] { return glm::length(agent.velocity()) < 0.01f; }, 3.0f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(NavAgentWalk, ReportsThePathAheadWhileWalking) {
    NavAgent& agent = SpawnAgent({0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    ASSERT_TRUE(RunUntil([&] { return agent.hasPath(); }, 1.0f));
    EXPECT_FALSE(agent.pathPending());
    EXPECT_GT(agent.remainingDistance(), 10.5f);
    EXPECT_LT(agent.remainingDistance(), 20.0f);
}

TEST_F(NavAgentWalk, ADestinationInsideTheWallSnapsToTheNearestFloor) {
    NavAgent& agent = SpawnAgent({6, 0, -5});
    ASSERT_TRUE(agent.SetDestination({1, 0, 0}));
    RunUntil([&] { return agent.hasPath() && glm::length(agent.velocity()) < 0.01f && world.frame() > 10; });
    const glm::vec3 p = agent.transform().position();
    EXPECT_FALSE(InsideWall(p));
    EXPECT_NEAR(p.x, 1.0f, 0.2f);
    EXPECT_NEAR(std::abs(p.z), 1.1f, 0.2f);  // half the wall plus the agent's radius
}

TEST_F(NavAgentWalk, ADestinationFarFromTheMeshFailsOnceAndTheAgentStays) {
    NavAgent& agent = SpawnAgent({0, 0, -5});
    QuietLog quiet;
    Log::Clear();
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
        world.Frame(kFrame);
    }
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_TRUE(Log::ContainsPrefix("NavAgent on Walker: destination (100.00, 0.00, 100.00) is not near"));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_NEAR(glm::distance(agent.transform().position(), glm::vec3(0, 0, -5)), 0.0f, 0.05f);
}

TEST_F(NavAgentWalk, StopHoldsTheAgentAndResumeWalksOn) {
    NavAgent& agent = SpawnAgent({-10, 0, -10});
    ASSERT_TRUE(agent.SetDestination({10, 0, -10}));
    RunUntil([] { return false; }, 1.0f);
    agent.Stop();
    RunUntil([] { return false; }, 1.0f);  // time to brake
    const glm::vec3 held = agent.transform().position();
    RunUntil([] { return false; }, 1.0f);
    EXPECT_TRUE(agent.isStopped());
    EXPECT_LT(glm::distance(agent.transform().position(), held), 0.01f);
    agent.Resume();
    EXPECT_TRUE(
        RunUntil([&] { return glm::distance(agent.transform().position(), glm::vec3(10, 0, -10)) < 0.3f; }));
}

TEST_F(NavAgentWalk, StoppingDistanceEndsTheWalkEarly) {
    NavAgent& agent = SpawnAgent({-10, 0, -10});
    agent.stoppingDistance = 3.0f;
    ASSERT_TRUE(agent.SetDestination({10, 0, -10}));
    RunUntil([&] { return world.frame() > 30 && glm::length(agent.velocity()) < 0.01f; });
    const float left = glm::distance(agent.transform().position(), glm::vec3(10, 0, -10));
    EXPECT_GT(left, 2.0f);
    EXPECT_LT(left, 3.1f);
}

TEST_F(NavAgentWalk, NothingMovesWhileTimeIsStopped) {
    NavAgent& agent = SpawnAgent({-10, 0, -10});
    ASSERT_TRUE(agent.SetDestination({10, 0, -10}));
    world.time().timeScale = 0.0f;
    RunUntil([] { return false; }, 2.0f);
    EXPECT_EQ(agent.transform().position(), glm::vec3(-10, 0, -10));
    world.time().timeScale = 1.0f;
    RunUntil([] { return false; }, 1.0f);
    EXPECT_GT(agent.transform().position().x, -9.0f);
}

// The crowd steps less often than the frames; a walker must still move a little in every frame of a
// 60 Hz window, not stand for two frames and jump in the third.
TEST_F(NavAgentWalk, AWalkerMovesEveryFrameBetweenCrowdSteps) {
    NavAgent& agent = SpawnAgent({-12, 0, -10});
    agent.acceleration = 100.0f;  // at its full speed within a frame or two
    ASSERT_TRUE(agent.SetDestination({12, 0, -10}));
    WalkSteadily(agent);
}

// A walker standing at its goal is taken out of the crowd's work: the others still walk round it, and
// it stands its ground rather than being shoved along.
TEST_F(NavAgentWalk, AWalkerStandingStillIsWalkedRound) {
    NavAgent& standing = SpawnAgent({-5, 0, -10}, "Standing");
    ASSERT_TRUE(standing.SetDestination({-5, 0, -10}));
    NavAgent& walker = SpawnAgent({-10, 0, -10});
    RunUntil([] { return false; }, 1.0f);
    ASSERT_TRUE(walker.SetDestination({0, 0, -10}));  // straight through the one standing
    const glm::vec3 spot = standing.transform().position();
    float closest = 100.0f;
    const bool arrived = RunUntil([&] {
        closest = std::min(closest, glm::distance(walker.transform().position(), spot));
        return glm::distance(walker.transform().position(), glm::vec3(0, 0, -10)) < 0.3f;
    });
    EXPECT_TRUE(arrived);
    EXPECT_GT(closest, (walker.radius + standing.radius) * 0.8f);
    EXPECT_LT(glm::distance(standing.transform().position(), spot), 0.05f);
    // Sent on, it walks again.
    ASSERT_TRUE(standing.SetDestination({-5, 0, -5}));
    EXPECT_TRUE(RunUntil(
        [&] { return glm::distance(standing.transform().position(), glm::vec3(-5, 0, -5)) < 0.3f; }));
}

TEST_F(NavAgentWalk, MoreAgentsThanTheCrowdHeldAllWalk) {
    nav->settings().initialCrowdCapacity = 2;
    ASSERT_TRUE(nav->Build(FloorWithWall()));  // a fresh, small crowd
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 7; ++i) {
        agents.push_back(&SpawnAgent({-12.0f + 3.0f * static_cast<float>(i), 0, -10}));
        ASSERT_TRUE(agents.back()->isOnNavMesh()) << i;
        agents.back()->SetDestination({-12.0f + 3.0f * static_cast<float>(i), 0, 10});
    }
    EXPECT_GE(nav->crowd()->capacity(), 7);
    EXPECT_EQ(nav->crowd()->count(), 7);
    EXPECT_TRUE(RunUntil([&] {
        for (NavAgent* a : agents) {
            if (a->transform().position().z < 9.5f) return false;
        }
        return true;
    }));
}

TEST_F(NavAgentWalk, AnAgentMovedByOtherCodeWalksOnFromThere) {
    NavAgent& agent = SpawnAgent({-10, 0, -10});
    ASSERT_TRUE(agent.SetDestination({10, 0, 10}));
    RunUntil([] { return false; }, 0.5f);
    agent.transform().SetPosition({10, 0, -10});
    world.Frame(kFrame);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(10, 0, -10)), 0.3f);
    EXPECT_TRUE(
        RunUntil([&] { return glm::distance(agent.transform().position(), glm::vec3(10, 0, 10)) < 0.3f; }));
}

// Walkers are placed in their parent's space: under a shifted, turned parent one walks smoothly along
// the floor in the world, faces where it goes, and walks on from where a move of its parent, or a new
// parent, puts it.
TEST_F(NavAgentWalk, AWalkerUnderATurnedParentWalksInTheWorldAndFollowsItsParentsMoves) {
    SceneObject& group = world.CreateObject("Group");
    group.transform().SetPosition({3, 0, 2});
    group.transform().SetEulerAngles({0, 90, 0});
    SceneObject& o = world.CreateObject("Walker", &group);
    o.transform().SetPosition({-12, 0, 10});
    NavAgent& agent = o.AddComponent<NavAgent>();
    agent.acceleration = 100.0f;
    const glm::vec3 goal(12, 0, 10);
    ASSERT_TRUE(agent.SetDestination(goal));
    const float perFrame = WalkSteadily(agent, [&](const glm::vec3& now, int i) {
        EXPECT_NEAR(now.y, 0.0f, 0.05f);
        EXPECT_NEAR(now.z, 10.0f, 0.3f);
        EXPECT_GT(glm::dot(agent.transform().forward(), glm::vec3(1, 0, 0)), 0.9f) << "frame " << i;
    });
    // The parent moves two metres back along x: the walker stands where that put it, and walks on.
    const glm::vec3 before = agent.transform().position();
    group.transform().SetPosition({1, 0, 2});
    world.Frame(kWindowFrame);
    EXPECT_LT(glm::distance(agent.transform().position(), before - glm::vec3(2, 0, 0)), perFrame * 2.0f);
    EXPECT_TRUE(RunUntil([&] { return glm::distance(agent.transform().position(), goal) < 0.3f; }));
    // Handed to another parent where it stands, it walks on under that one.
    SceneObject& other = world.CreateObject("Other");
    other.transform().SetPosition({-4, 0, 1});
    ASSERT_TRUE(agent.SetDestination({-12, 0, 10}));
    RunUntil([] { return false; }, 0.5f);
    o.SetParent(&other);
    EXPECT_TRUE(
        RunUntil([&] { return glm::distance(agent.transform().position(), glm::vec3(-12, 0, 10)) < 0.3f; }));
}

// Walkers under one parent are placed from one look at it a frame: when it turns, each stands where the
// turn put it, walks on in the world and faces where it goes there.
TEST_F(NavAgentWalk, WalkersSharingAParentFollowItsTurn) {
    SceneObject& group = world.CreateObject("Group");
    group.transform().SetEulerAngles({0, 90, 0});
    std::vector<NavAgent*> agents;
    for (const float z : {8.0f, 12.0f}) {
        SceneObject& o = world.CreateObject("Walker", &group);
        o.transform().SetPosition({-12, 0, z});
        NavAgent& a = o.AddComponent<NavAgent>();
        a.acceleration = 100.0f;
        a.angularSpeed = 720.0f;
        ASSERT_TRUE(a.SetDestination({12, 0, z}));
        agents.push_back(&a);
    }
    RunUntil([] { return false; }, 1.0f);
    std::vector<glm::vec3> before;
    for (NavAgent* a : agents) before.push_back(a->transform().position());
    group.transform().SetEulerAngles({0, 270, 0});  // half a turn about the origin: mirrored through it
    world.Frame(kWindowFrame);
    for (size_t i = 0; i < agents.size(); ++i) {
        const glm::vec3 mirrored(-before[i].x, before[i].y, -before[i].z);
        EXPECT_LT(glm::distance(agents[i]->transform().position(), mirrored), 0.3f) << i;
        // Back the way they came, now along -x in the world.
        ASSERT_TRUE(agents[i]->SetDestination({-12, 0, mirrored.z}));
    }
    WalkSteadily(*agents[0], [&](const glm::vec3&, int frame) {
        for (NavAgent* a : agents) {
            EXPECT_LT(a->velocity().x, -1.0f) << "frame " << frame;
            EXPECT_GT(glm::dot(a->transform().forward(), glm::vec3(-1, 0, 0)), 0.9f) << "frame " << frame;
        }
    });
}

// Agents are looked after by their place in a list: one leaving it must not lose track of the others.
TEST_F(NavAgentWalk, AnAgentMovedAfterAnotherHasGoneIsFollowed) {
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 3; ++i) {
        agents.push_back(&SpawnAgent({-10.0f + 4.0f * static_cast<float>(i), 0, -10}));
        ASSERT_TRUE(agents.back()->SetDestination({-10.0f + 4.0f * static_cast<float>(i), 0, -2}));
    }
    RunUntil([] { return false; }, 0.5f);
    world.Destroy(agents[0]->object());
    world.Frame(kFrame);
    agents[2]->transform().SetPosition({10, 0, 10});
    world.Frame(kFrame);
    EXPECT_LT(glm::distance(agents[2]->transform().position(), glm::vec3(10, 0, 10)), 0.3f);
    EXPECT_TRUE(RunUntil([&] {
        return glm::distance(agents[1]->transform().position(), glm::vec3(-6, 0, -2)) < 0.3f &&
               glm::distance(agents[2]->transform().position(), glm::vec3(-2, 0, -2)) < 0.3f;
    }));
}

TEST_F(NavAgentWalk, AnAgentOffTheMeshIsWarnedAboutAndCanBeWarpedOn) {
    QuietLog quiet;
    NavAgent& agent = SpawnAgent({50, 0, 50});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(Log::ContainsPrefix("NavAgent on Walker is not on the navigation mesh"));
    EXPECT_FALSE(agent.SetDestination({0, 0, 5}));
    world.Frame(kFrame);
    EXPECT_FALSE(agent.hasPath());

    EXPECT_TRUE(agent.Warp({5, 0.5f, -5}));
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.25f);
    EXPECT_FALSE(agent.hasPath());  // a warp forgets the old destination
    EXPECT_TRUE(agent.SetDestination({5, 0, -8}));
    EXPECT_TRUE(
        RunUntil([&] { return glm::distance(agent.transform().position(), glm::vec3(5, 0, -8)) < 0.3f; }));
}

TEST_F(NavAgentWalk, DisabledAgentsLeaveTheCrowd) {
    NavAgent& agent = SpawnAgent({0, 0, -5});
    EXPECT_EQ(nav->crowd()->count(), 1);
    agent.SetEnabled(false);
    EXPECT_EQ(nav->crowd()->count(), 0);
    agent.SetEnabled(true);
    EXPECT_EQ(nav->crowd()->count(), 1);
    world.Destroy(agent.object());
    world.Frame(kFrame);
    EXPECT_EQ(nav->crowd()->count(), 0);
}

TEST_F(NavAgentWalk, AMovingWatcherIsToldWhenTheWalkStartsAndEndsAndAgreesWithTheVelocity) {
    NavAgent& agent = SpawnAgent({-5, 0, -5});
    NavAgent& other = SpawnAgent({5, 0, -5}, "Other");
    constexpr float kSpeed = 0.15f;
    std::vector<bool> told;
    agent.WatchMoving(kSpeed, [&](bool moving) { told.push_back(moving); });
    EXPECT_EQ(told, std::vector<bool>{false});  // at once: it stands

    // Every frame the last thing told is what the velocity says (within the frame it changes).
    auto agrees = [&] { return told.back() == Navigation::MovingFaster(agent.velocity(), kSpeed); };
    ASSERT_TRUE(agent.SetDestination({-5, 0, -1}));
    ASSERT_TRUE(RunUntil([&] {
        EXPECT_TRUE(agrees()) << world.frame();
        return told.size() == 3;  // walked, then stood at the end
    }));
    EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(-5, 0, -1)), 0.3f);

    // Taken off the crowd mid-walk it stands: a warp, and switching the agent off. A watcher may act on
    // the crowd from inside its tell: this one sends the other agent off.
    agent.WatchMoving(kSpeed, [&](bool moving) {
        told.push_back(moving);
        if (!moving) other.Warp({6, 0, -6});
    });
    ASSERT_TRUE(agent.SetDestination({-5, 0, 5}));
    ASSERT_TRUE(RunUntil([&] { return told.back(); }));
    agent.Warp({-5, 0, -5});
    world.Frame(kFrame);
    EXPECT_FALSE(told.back());
    EXPECT_LT(glm::distance(other.transform().position(), glm::vec3(6, 0, -6)), 0.3f);
    ASSERT_TRUE(agent.SetDestination({-5, 0, 5}));
    ASSERT_TRUE(RunUntil([&] { return told.back(); }));
    agent.SetEnabled(false);
    EXPECT_FALSE(told.back());

    // Unwatched, it is told nothing more.
    const size_t count = told.size();
    agent.WatchMoving(kSpeed, {});
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination({-5, 0, 5}));
    RunUntil([] { return false; }, 1.0f);
    EXPECT_GT(glm::length(agent.velocity()), kSpeed);
    EXPECT_EQ(told.size(), count);
}

TEST(NavAgentWithoutMesh, ReportsNoPathAndDoesNotCrash) {
    World world;
    InstallNav(world);
    QuietLog quiet;
    Log::Clear();
    ASSERT_TRUE(world.Get<Navigation>()->Build({}));
    EXPECT_FALSE(world.Get<Navigation>()->mesh());
    NavAgent& agent = world.CreateObject("Walker").AddComponent<NavAgent>();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(agent.SetDestination({3, 0, 3}));
        world.Frame(0.02f);
    }
    EXPECT_EQ(Log::Count("NavAgent on Walker: destination (3.00, 0.00, 3.00) cannot be reached, there is no "
                         "navigation mesh"),
              1u);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    agent.Stop();
    agent.Resume();
    EXPECT_FALSE(agent.Warp({1, 0, 1}));
    EXPECT_EQ(agent.transform().position(), glm::vec3(1, 0, 1));
}

}  // namespace
}  // namespace engine
