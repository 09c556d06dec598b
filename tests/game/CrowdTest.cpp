/*
 * Checks how pedestrians choose destinations and walk to them on a baked navigation mesh. The
 * helpers build an inactive figure with an animator and an agent; a test adds the behaviour,
 * activates the object and steps frames, while the behaviour draws a point at intervals and hands
 * it to the agent. The draws come from the engine's shared random generator, which SetUp seeds, so
 * the tests that wait for particular points give the same result on each run.
 */
#include <cmath>
#include <set>

#include "GameFixture.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavModule.h"
#include "engine/nav/Navigation.h"
#include "game/crowd/Civilian.h"
#include "game/crowd/PedestrianGait.h"
#include "game/crowd/WanderingAI.h"

namespace game::test {
namespace {

/// Pedestrians on a 60 x 60 m floor baked into a navigation mesh, with the walk and idle states.
class CrowdTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::InstallAnim(world);
        engine::InstallNav(world);
        engine::NavGeometry floor;
        // The box is given by its centre and half extents, so its top lies at y = 0, the height at
        // which pedestrians and their points are placed.
        floor.AppendBox({0.0f, -0.5f, 0.0f}, {30.0f, 0.5f, 30.0f}, true);
        const engine::Result<> baked = world.Get<engine::Navigation>()->Build(floor);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without a mesh.
        ASSERT_TRUE(baked) << baked.error();
        engine::Random::Seed(7);
    }
    engine::SceneObject& Pedestrian(glm::vec3 at) {
        engine::SceneObject& o = Make("Pedestrian");
        // Returned inactive, so the caller can add and set up its behaviour first and must then
        // activate the object itself.
        o.SetActive(false);
        o.transform().SetPosition(at);
        engine::Animator& a = o.AddComponent<engine::Animator>();
        a.states = {{.name = "idle", .length = 2.0f, .loop = true},
                    {.name = "walk", .length = 0.7f, .loop = true}};
        o.AddComponent<engine::NavAgent>().speed = 2.0f;
        return o;
    }
    Civilian& CivilianWith(int points, float interval = 1.0f) {
        engine::SceneObject& o = Pedestrian({0.0f, 0.0f, 0.0f});
        Civilian& c = o.AddComponent<Civilian>();
        c.navMeshAgent = o.GetComponent<engine::NavAgent>();
        c.time = interval;
        // The starting destination has z = -3 while the list's points have z = 10, so the tests
        // can tell from z alone whether a point has been drawn yet.
        c.currentPostion = {-3.0f, 0.0f, -3.0f};
        for (int i = 0; i < points; ++i) {
            engine::SceneObject& p = Make(("Point" + std::to_string(i)).c_str());
            p.transform().SetPosition({4.0f * static_cast<float>(i), 0.0f, 10.0f});
            c.postions.items().push_back(&p);
        }
        o.SetActive(true);
        return c;
    }
};

TEST_F(CrowdTest, ACivilianOnlyEverWalksToItsFirstFourPoints) {
    Civilian& c = CivilianWith(7, 0.1f);
    std::set<float> chosen;
    for (int i = 0; i < 400; ++i) {
        world.Frame(1.0f / 30.0f);
        // Skips the starting destination, which is not a drawn point. Some 13 s at about 0.1 s a
        // draw is plenty for all four points to turn up, and for x = 16, 20 or 24 to show if the
        // later ones were ever used.
        if (c.currentPostion.z == 10.0f) chosen.insert(c.currentPostion.x);
    }
    EXPECT_EQ(chosen, (std::set<float>{0.0f, 4.0f, 8.0f, 12.0f}));
}

TEST_F(CrowdTest, ACivilianKeepsTheScenesFirstDestinationForTheFirstIntervalAndWalksThere) {
    Civilian& c = CivilianWith(4, 3.0f);
    // The way to the first destination is about 4.2 m, or some 2.1 s at 2 m/s, so the civilian
    // arrives before the 3 s interval ends. The next run carries the clock just past that end.
    Run(2.9f, 1.0f / 30.0f);
    EXPECT_EQ(c.currentPostion, glm::vec3(-3.0f, 0.0f, -3.0f));
    EXPECT_EQ(c.navMeshAgent->destination(), glm::vec3(-3.0f, 0.0f, -3.0f));
    EXPECT_LT(glm::distance(c.transform().position(), glm::vec3(-3.0f, 0.0f, -3.0f)), 1.0f);
    Run(0.2f, 1.0f / 30.0f);
    EXPECT_EQ(c.currentPostion.z, 10.0f);
}

TEST_F(CrowdTest, ACivilianLogsDosomeOncePerCycleAndWalksAtHalfPace) {
    Civilian& c = CivilianWith(4, 1.0f);
    // Each cycle lasts its interval and one frame, so cycles start at about 0, 1.05, 2.1 and 3.15
    // s, and the fifth would come only at 4.2 s.
    Run(3.5f, 0.05f);
    EXPECT_EQ(engine::Log::Count("dosome"), 4u);  // at 0, 1, 2 and 3 s (plus a frame each)
    EXPECT_FLOAT_EQ(c.object().GetComponent<engine::Animator>()->speed(), Civilian::kAnimationSpeed);
}

TEST_F(CrowdTest, ACivilianSendsItsAgentToEachPointItDrawsAndCarriesOnWhenShownAgain) {
    Civilian& c = CivilianWith(4, 0.5f);
    engine::NavAgent& agent = *c.navMeshAgent;
    int behind = 0;  // frames in a row the agent has not been sent where the civilian is going
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30.0f); ++i) {
            world.Frame(1.0f / 30.0f);
            // One frame of lag is allowed, since a point may be drawn after the agent was last
            // sent; two in a row mean that it was not passed on.
            behind = agent.destination() == c.currentPostion ? 0 : behind + 1;
            ASSERT_LE(behind, 1) << "frame " << world.frame();
        }
    };
    run(2.4f);
    EXPECT_EQ(engine::Log::Count("dosome"), 5u);  // every 0.5 s and a frame
    EXPECT_EQ(c.currentPostion.z, 10.0f);

    // Hidden, it draws nothing; shown again, it goes on drawing and sending.
    c.object().SetActive(false);
    const glm::vec3 going = c.currentPostion;
    run(2.0f);
    EXPECT_EQ(c.currentPostion, going);
    EXPECT_EQ(engine::Log::Count("dosome"), 5u);
    c.object().SetActive(true);
    // Cycles are about 0.53 s apart, so three more fit into 1.2 s only if the first comes almost
    // at once on being shown: near 0, 0.53 and 1.07 s.
    run(1.2f);
    EXPECT_EQ(engine::Log::Count("dosome"), 8u);
}

TEST_F(CrowdTest, ACivilianWithFewerThanFourPointsLogsOneFaultAndStands) {
    Civilian& c = CivilianWith(3, 0.1f);
    Run(2.0f, 0.05f);
    size_t faults = 0;
    // Two seconds would hold many 0.1 s cycles, so a count of one shows that the fault is logged
    // once and not per cycle.
    for (const std::string& line : engine::Log::Lines()) faults += line.starts_with("Configuration fault");
    EXPECT_EQ(faults, 1u);
    EXPECT_TRUE(engine::Log::ContainsPrefix("Configuration fault in Pedestrian (Civilian.postions)"));
    EXPECT_EQ(c.currentPostion, glm::vec3(-3.0f, 0.0f, -3.0f));
    EXPECT_EQ(engine::Log::Count("dosome"), 0u);
}

TEST_F(CrowdTest, AWandererPicksWholePointsOfTheFortyMetreSquareAtGroundLevelAndWalksToThem) {
    engine::SceneObject& o = Pedestrian({0.0f, 0.0f, 0.0f});
    WanderingAI& w = o.AddComponent<WanderingAI>();
    w.time = 0.1f;
    o.SetActive(true);
    std::set<int> xs, zs;
    // The points lie on 40 whole values per axis, from -20 to 19, with 20 itself left out. 1500
    // frames are 50 s and hundreds of draws, enough for both ends to appear on each axis.
    for (int i = 0; i < 1500; ++i) {
        world.Frame(1.0f / 30.0f);
        const glm::vec3 t = w.traget;
        ASSERT_EQ(t.y, 0.0f);
        ASSERT_EQ(t.x, std::floor(t.x));
        ASSERT_EQ(t.z, std::floor(t.z));
        ASSERT_GE(t.x, -20.0f);
        ASSERT_LE(t.x, 19.0f);
        ASSERT_GE(t.z, -20.0f);
        ASSERT_LE(t.z, 19.0f);
        xs.insert(static_cast<int>(t.x));
        zs.insert(static_cast<int>(t.z));
    }
    EXPECT_EQ(*xs.begin(), -20);
    EXPECT_EQ(*xs.rbegin(), 19);
    EXPECT_EQ(*zs.begin(), -20);
    EXPECT_EQ(*zs.rbegin(), 19);
    EXPECT_EQ(w.navMeshAgent.get(), o.GetComponent<engine::NavAgent>());
    EXPECT_EQ(w.navMeshAgent->destination(), w.traget);
    WanderingAI::PointBuffer text;
    // The text is used up within this statement, before the next call writes into the same buffer.
    EXPECT_TRUE(engine::Log::Contains(WanderingAI::PointText(w.traget, text)));
    EXPECT_EQ(WanderingAI::PointText({-20.0f, 0.0f, 7.0f}, text), "(-20.0, 0.0, 7.0)");
}

TEST_F(CrowdTest, AWandererWalksToItsPointAndItsFigureWalksThenStands) {
    engine::SceneObject& o = Pedestrian({0.0f, 0.0f, 0.0f});
    WanderingAI& w = o.AddComponent<WanderingAI>();
    w.time = 0.5f;
    o.AddComponent<PedestrianGait>();
    o.SetActive(true);
    engine::Animator& a = *o.GetComponent<engine::Animator>();
    world.Frame(1.0f / 30.0f);
    w.time = 100.0f;  // the choice after the first comes long after this walk
    // Long enough for the 0.5 s wait begun in the first frame to end, so that `goal` is read with
    // the 100 s wait ahead and stays the target.
    Run(0.6f, 1.0f / 30.0f);
    const glm::vec3 goal = w.traget;
    // At 2 m/s more than 2 m take over a second, so the figure is still walking at the check half
    // a second later.
    ASSERT_GT(glm::distance(goal, o.transform().position()), 2.0f) << "seeded so the first point lies away";
    Run(0.5f, 1.0f / 30.0f);
    EXPECT_EQ(a.CurrentStateName(), "walk");
    // The farthest point, (-20, -20), is about 28.3 m away, some 14 s at 2 m/s, so 25 s cover any
    // draw.
    Run(25.0f, 1.0f / 30.0f);
    EXPECT_LT(glm::distance(o.transform().position(), goal), 0.5f);
    EXPECT_EQ(a.CurrentStateName(), "idle");
}

}  // namespace
}  // namespace game::test
