#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/DrawnNear.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SceneCollector.h"

namespace engine {
namespace {

// A world with the renderer whose scene is these objects, one of them the camera "Eye".
void LoadObjects(World& world, const char* objects) {
    InstallRender(world);
    ASSERT_TRUE(
        world.scenes().LoadSceneText(std::string(R"({"objects": [)") + objects + "]}", "Interior").ok());
}

// How many meshes the eye sees from `at`.
size_t DrawnFrom(World& world, const glm::vec3& at) {
    world.Find("Eye")->transform().SetPosition(at);
    SceneView view;
    CollectSceneView(world, view);
    return view.meshes.size();
}

// An interior (a box 10 m across round x = 50, drawn from 5 m away) and a sign outside it.
TEST(DrawnNear, AnInteriorIsDrawnOnlyWhileTheCameraIsNearItsBox) {
    World world;
    ASSERT_NO_FATAL_FAILURE(LoadObjects(world, R"(
      {"name": "Eye", "components": [{"type": "Camera"}]},
      {"name": "Hall", "position": [50, 0, 0],
       "components": [{"type": "DrawnNear", "center": [0, 1, 0], "size": [10, 2, 10], "distance": 5}],
       "children": [{"name": "Shelf", "components": [{"type": "MeshRenderer"}],
                     "children": [{"name": "Goods", "components": [{"type": "MeshRenderer", "mesh": "sphere"}]}]}]},
      {"name": "Sign", "position": [50, 5, 0], "components": [{"type": "MeshRenderer"}]})"));
    auto drawn = [&](float x) { return DrawnFrom(world, {x, 1.0f, 0.0f}); };
    EXPECT_EQ(drawn(0.0f), 1u);   // 45 m from the box: the sign alone
    EXPECT_EQ(drawn(39.0f), 1u);  // 6 m from its wall
    EXPECT_EQ(drawn(41.0f), 3u);  // 4 m: the shelf and what stands on it
    EXPECT_EQ(drawn(50.0f), 3u);  // inside
    world.Find("Hall")->GetComponent<DrawnNear>()->SetEnabled(false);
    EXPECT_EQ(drawn(0.0f), 3u);  // switched off, it hides nothing
}

// A hall 10 m across round x = 50 with its door in the wall facing -x (at x = 45), seen through from
// 20 m in front of it; from elsewhere only within 5 m of its walls.
TEST(DrawnNear, AnInteriorShowsThroughItsEntranceFromFartherInFrontOfIt) {
    World world;
    ASSERT_NO_FATAL_FAILURE(LoadObjects(world, R"(
      {"name": "Eye", "components": [{"type": "Camera"}]},
      {"name": "Hall", "position": [50, 0, 0],
       "components": [{"type": "DrawnNear", "center": [0, 1, 0], "size": [10, 2, 10], "distance": 5,
                       "entrance": [-5, 1, 0], "entranceFacing": [-1, 0, 0], "seenThroughFrom": 20}],
       "children": [{"name": "Shelf", "components": [{"type": "MeshRenderer"}]}]})"));
    const struct {
        glm::vec3 at;
        bool shown;
    } cases[] = {
        {{20.0f, 1.0f, 0.0f}, false},   // 25 m in front of the door
        {{30.0f, 1.0f, 0.0f}, true},    // 15 m in front of it
        {{35.0f, 1.0f, 12.0f}, true},   // off to one side, still in front and within 20 m
        {{50.0f, 1.0f, 0.0f}, true},    // inside
        {{58.0f, 1.0f, 0.0f}, true},    // 3 m behind the back wall: near
        {{58.0f, 1.0f, 14.0f}, false},  // 9 m off a side wall and behind the door's plane
        {{70.0f, 1.0f, 0.0f}, false},   // 15 m behind the back wall
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawnFrom(world, c.at), c.shown ? 1u : 0u) << c.at.x << ", " << c.at.z;
}

}  // namespace
}  // namespace engine
