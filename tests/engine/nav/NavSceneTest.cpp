/*
 * Follows navigation through scene loading: a geometry source fills in the floor, the mesh is
 * there as soon as the load returns, and an agent from the scene walks on it. The first tests put
 * in a source of their own to control and count what is gathered, while the last takes the floor
 * from physics colliders. Counting gathers apart from bakes shows that a reload collects the
 * geometry again but reuses the mesh when nothing has changed.
 */
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsModule.h"

namespace engine {
namespace {

using test::FloorWithWall;
using NavScene = test::NavWorld;

// The walker starts at z = -5, and the tests send it to z = 5, straight across the wall of
// FloorWithWall.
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
    // The agent has to be looked up again, because the earlier pointer belongs to the scene that
    // the reload replaced.
    agent = world.Find("Walker")->GetComponent<NavAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(nav->crowd()->count(), 1);  // the old scene's walker left with its scene
}

TEST_F(NavScene, ASceneWithoutFloorHasNoMesh) {
    // The source leaves the geometry empty, which counts as having no mesh and not as a failed
    // load. The agent still exists, but it refuses a destination and has no path after a frame.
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
    // Only the setting is bad; the geometry is the floor that bakes elsewhere, so the failure must
    // come from the check of cellSize.
    nav->settings().bake.cellSize = -1.0f;
    QuietLog quiet;
    EXPECT_FALSE(nav->Build(FloorWithWall()));
    EXPECT_FALSE(nav->mesh());
    EXPECT_TRUE(
        Log::Contains("Navigation mesh bake failed: Bad navigation settings: cellSize must be positive"));
}

TEST_F(NavScene, BakesFromTheSceneCollidersAndWalksAroundABuilding) {
    InstallPhysics(world);
    InstallNav(world);  // already there: keeps the collider source it was given
    // These colliders repeat FloorWithWall: the ground's top is at y = -0.5 + 0.5 = 0, and the
    // building covers x -4..4 and z -0.5..0.5. InsideWall depends on that, so a change to the
    // building's size or place has to be made there as well.
    ASSERT_TRUE(world.scenes().LoadSceneText(R"({"objects": [
        {"name": "Ground", "components": [{"type": "BoxCollider", "size": [30, 1, 30], "center": [0, -0.5, 0],
                                            "walkable": true}]},
        {"name": "Building", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [8, 2, 1]}]},
        {"name": "Zone", "position": [5, 1, 5], "components": [{"type": "BoxCollider", "size": [3, 2, 3],
                                                               "isTrigger": true}]},
        {"name": "Walker", "position": [0, 0, -5], "components": [{"type": "NavAgent", "speed": 5.0}]}
    ]})",
                                             "colliders.json"));
    ASSERT_TRUE(nav->mesh());
    auto* agent = world.Find("Walker")->GetComponent<NavAgent>();
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    bool enteredBuilding = false;
    EXPECT_TRUE(RunUntil([&] {
        // Checked on every frame and kept once true, since the final position alone would not show
        // that the agent had cut through the building.
        enteredBuilding = enteredBuilding || test::InsideWall(agent->transform().position());
        return glm::distance(agent->transform().position(), glm::vec3(0, 0, 5)) < 0.3f;
    }));
    EXPECT_FALSE(enteredBuilding);
}

}  // namespace
}  // namespace engine
