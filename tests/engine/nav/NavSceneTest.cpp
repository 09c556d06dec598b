#include <gtest/gtest.h>

#include "NavFixture.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

using test::FloorWithWall;
using NavScene = test::NavWorld;

const char* kScene = R"({"objects": [
    {"name": "Walker", "position": [0, 0, -5],
     "components": [{"type": "NavAgent", "speed": 5.0, "radius": 0.4}]}
]})";

TEST_F(NavScene, ALoadedSceneIsBakedOnceAndReloadsFromTheCache) {
    int gathered = 0;
    nav->SetGeometrySource([&](World&, NavGeometry& g) {
        ++gathered;
        g = FloorWithWall();
    });
    ASSERT_TRUE(world.scenes().LoadSceneText(kScene, "walk.json"));
    ASSERT_TRUE(nav->mesh());
    EXPECT_EQ(gathered, 1);
    EXPECT_EQ(nav->bakeCount(), 1);
    EXPECT_TRUE(Log::ContainsPrefix("Navigation mesh baked: "));

    auto* agent = world.Find("Walker")->GetComponent<NavAgent>();
    ASSERT_TRUE(agent && agent->isOnNavMesh());
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
    agent->SetDestination({0, 0, 5});
    EXPECT_TRUE(
        RunUntil([&] { return glm::distance(agent->transform().position(), glm::vec3(0, 0, 5)) < 0.3f; }));

    ASSERT_TRUE(world.scenes().LoadSceneText(kScene, "walk.json"));
    EXPECT_EQ(gathered, 2);
    EXPECT_EQ(nav->bakeCount(), 1);  // same geometry: taken from the cache
    agent = world.Find("Walker")->GetComponent<NavAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(nav->crowd()->count(), 1);  // the old scene's walker left with its scene
}

TEST_F(NavScene, ASceneWithoutFloorHasNoMesh) {
    nav->SetGeometrySource([](World&, NavGeometry&) {});
    ASSERT_TRUE(world.scenes().LoadSceneText(kScene, "empty.json"));
    EXPECT_FALSE(nav->mesh());
    auto* agent = world.Find("Walker")->GetComponent<NavAgent>();
    QuietLog quiet;
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
    world.Frame(kFrame);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavScene, AFailedBakeIsLoggedAndLeavesNoMesh) {
    nav->settings().bake.cellSize = -1.0f;
    QuietLog quiet;
    EXPECT_FALSE(nav->Build(FloorWithWall()));
    EXPECT_FALSE(nav->mesh());
    EXPECT_TRUE(
        Log::Contains("Navigation mesh bake failed: Bad navigation settings: cellSize must be positive"));
}

}  // namespace
}  // namespace engine
