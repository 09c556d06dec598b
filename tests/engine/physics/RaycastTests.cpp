/*
 * Checks what rays meet in the physics world: plain boxes and spheres, parts of a compound body,
 * colliders read from scene text, and level geometry that is moved through its own or a parent's
 * transform. The last test checks the layout version, a number that must differ after anything a
 * cast could meet has changed and hold still while all is at rest. Several tests run a table of
 * rows against one world, so rows that move things build on the rows before them.
 */
#include "PhysicsFixture.h"

#include <functional>

#include <glm/gtc/constants.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderWithPointNormalAndDistance) {
    Box("Near", {0, 0, 5});
    Box("Far", {0, 0, 10});
    Box("Zone", {0, 0, 2}, glm::vec3(1.0f), true);
    SceneObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({3, 0, 0});
    ball.AddComponent<SphereCollider>().radius = 1.0f;

    // A null expected name marks a miss, and the distance and normal of such a row are not looked
    // at.
    struct Row {
        const char* label;
        glm::vec3 origin, direction;
        float maxDistance;
        bool triggers;
        const char* expected;  // null: miss
        float distance;
        glm::vec3 normal;
    };
    // Distances come from the near faces: the unit box at z = 5 begins at 5 - 0.5 = 4.5, the zone
    // at 2 - 0.5 = 1.5, and the ball of radius 1 at x = 3 is met at 3 - 1 = 2. A limit of 4
    // therefore stops short of the box at 4.5.
    const Row rows[] = {
        {"nearest of two", {0, 0, 0}, {0, 0, 1}, 100, false, "Near", 4.5f, {0, 0, -1}},
        {"direction need not be unit", {0, 0, 0}, {0, 0, 7}, 100, false, "Near", 4.5f, {0, 0, -1}},
        {"trigger when asked", {0, 0, 0}, {0, 0, 1}, 100, true, "Zone", 1.5f, {0, 0, -1}},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4.0f, false, nullptr, 0, {}},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, 100, false, nullptr, 0, {}},
        {"sphere from the side", {0, 0, 0}, {1, 0, 0}, 100, false, "Ball", 2.0f, {-1, 0, 0}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, false, nullptr, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        auto hit = physics->Raycast(row.origin, row.direction, row.maxDistance, row.triggers);
        if (!row.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Asserted rather than expected, because the lines below dereference the hit.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object().name(), row.expected);
        EXPECT_NEAR(hit->distance, row.distance, 1e-3f);
        // The distance is measured in world units along the unit direction, so a direction of
        // length 7 still gives 4.5. The row with a zero direction expects a miss and has already
        // left the loop, so it is not normalised here.
        EXPECT_NEAR(glm::length(hit->point - (row.origin + glm::normalize(row.direction) * row.distance)), 0,
                    1e-3f);
        // The dot product of two unit vectors is 1 only when they point the same way, so this
        // checks the length and the direction of the normal at once.
        EXPECT_NEAR(glm::dot(hit->normal, row.normal), 1.0f, 1e-3f);
    }
}

TEST_F(PhysicsTest, RaycastNamesTheChildColliderOfACompoundBody) {
    SceneObject& car = world.CreateObject("Car");
    car.AddComponent<RigidBody>().useGravity = false;
    for (int i = 0; i < 3; ++i) {
        SceneObject& part = world.CreateObject("Part" + std::to_string(i), &car);
        // The parts stand at x = 0, 2 and 4 under the car, and the rays below come down on the
        // same three places.
        part.transform().SetLocalPosition({2.0f * static_cast<float>(i), 0, 0});
        part.AddComponent<BoxCollider>();
    }
    for (int i = 0; i < 3; ++i) {
        auto hit = physics->Raycast({2.0f * static_cast<float>(i), 5, 0}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object().name(), "Part" + std::to_string(i));
        // The hit names the part, while the collider still leads back to the one body on the
        // parent.
        EXPECT_EQ(hit->collider->attachedRigidBody(), car.GetComponent<RigidBody>());
    }
}

TEST_F(PhysicsTest, SceneFileColliderFieldsAreReadAndSimulated) {
    const std::string scene = R"({"objects": [
        {"name": "Level", "position": [0, 0, 0], "components": [
            {"type": "MeshCollider", "walkable": true, "gridSize": [20, 20], "gridCells": 2,
             "boxes": [{"center": [5, 1, 0], "size": [2, 2, 2]}]}]},
        {"name": "Zone", "tag": "getIn", "position": [0, 1, 5], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}]},
        {"name": "Crate", "position": [0, 3, 0], "components": [
            {"type": "RigidBody", "mass": 2.5},
            {"type": "CapsuleCollider", "radius": 0.25, "height": 1.0, "direction": "x"}]}
    ]})";
    ASSERT_TRUE(world.scenes().LoadSceneText(scene, "physics.json")) << world.scenes().lastError();
    // The box is centred at y = 1 and is 2 high, so a ray from above meets its top at 1 + 2 / 2 =
    // 2.
    auto onBox = physics->Raycast({5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(onBox);
    EXPECT_EQ(onBox->object().name(), "Level");
    EXPECT_NEAR(onBox->point.y, 2.0f, 1e-3f);
    // The box covers x from 4 to 6, so at x = -3 the ray passes it and reaches the flat grid at y
    // = 0.
    auto onGrid = physics->Raycast({-3, 10, -3}, {0, -1, 0});
    ASSERT_TRUE(onGrid);
    EXPECT_NEAR(onGrid->point.y, 0.0f, 1e-3f);
    // The zone spans z from 4 to 6 at this height and is the only thing in the ray's way, so the
    // same ray hits or misses by the trigger flag alone.
    EXPECT_TRUE(physics->Raycast({0, 1, 0}, {0, 0, 1}, 10, true));
    EXPECT_FALSE(physics->Raycast({0, 1, 0}, {0, 0, 1}, 10, false));
    Step(100);
    // The capsule lies along x: its radius, not half its length, rests on the grid.
    EXPECT_NEAR(world.Find("Crate")->transform().position().y, 0.25f, 0.05f);

    // A box size must be a list of three numbers; a bare 3 has to make the whole load fail.
    const std::string bad =
        R"({"objects": [{"name": "X", "components": [{"type": "BoxCollider", "size": 3}]}]})";
    EXPECT_FALSE(world.scenes().LoadSceneText(bad, "bad.json"));
}

TEST_F(PhysicsTest, LevelGeometryMovedByTheGameIsMetWhereItStandsHoweverItWasMoved) {
    // A wall under two holders: the game may move it, either holder, or several of them between steps.
    SceneObject& outer = world.CreateObject("Outer");
    SceneObject& inner = world.CreateObject("Inner", &outer);
    SceneObject& wall = Box("Wall", {0, 0, 0});
    wall.SetParent(&inner, false);
    Step();
    // Shoots along z at the given x and compares the object's address, so meeting something else
    // would not pass. It takes no step itself, which lets it test what a ray sees straight after a
    // move.
    const auto wallAt = [&](float x) {
        const auto hit = physics->Raycast({x, 0, -10}, {0, 0, 1}, 100);
        return hit && &hit->object() == &wall;
    };
    ASSERT_TRUE(wallAt(0));

    struct Row {
        const char* label;
        std::function<void()> move;
        float x;  // where the wall stands after it
    };
    // The moves add up from row to row, with x = outer + inner + wall: 0 + 0 + 5 = 5, 0 + 3 + 5 =
    // 8, -20 + 3 + 5 = -12, then 10 + 3 + 2 = 15. The half turn flips the wall's own offset,
    // giving 10 + 3 - 2 = 11. Reordering the rows changes every expected x after that point.
    const Row rows[] = {
        {"the wall itself",
         [&] {
             wall.transform().SetLocalPosition({5, 0, 0});
         },
         5},
        {"its holder",
         [&] {
             inner.transform().SetLocalPosition({3, 0, 0});
         },
         8},
        {"the outer holder",
         [&] {
             outer.transform().SetLocalPosition({-20, 0, 0});
         },
         -12},
        {"the wall, then the outer holder before a step",
         [&] {
             wall.transform().SetLocalPosition({2, 0, 0});
             outer.transform().SetLocalPosition({10, 0, 0});
         },
         15},
        {"turned by its holder",
         [&] { inner.transform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))); },
         11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        row.move();
        Step();
        EXPECT_TRUE(wallAt(row.x));
        // The wall is 1 wide, so 3 units further on is well clear of it.
        EXPECT_FALSE(wallAt(row.x + 3));
        // Moved again between a step and a ray: the ray sees the new place too.
        outer.transform().SetLocalPosition(outer.transform().localPosition() + glm::vec3(1, 0, 0));
        EXPECT_TRUE(wallAt(row.x + 1));
        // Puts the outer holder back, since the next row's x counts on it.
        outer.transform().SetLocalPosition(outer.transform().localPosition() - glm::vec3(1, 0, 0));
    }
}

TEST_F(PhysicsTest, TheLayoutVersionChangesWithWhatCastsCanMeetAndStaysWhileNothingMoves) {
    SceneObject& wall = Box("Wall", {0.0f, 1.0f, 5.0f});
    RigidBody& crate = BodyBox("Crate", {3.0f, 0.5f, 0.0f}, false);
    Box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    // The crate has to fall asleep first, because a body that still moves would change the version
    // by itself. The limit of 300 steps keeps a crate that never settles from hanging the test.
    for (int i = 0; i < 300 && !crate.IsSleeping(); ++i) Step();
    ASSERT_TRUE(crate.IsSleeping()) << "the crate never settled";
    uint64_t was = physics->layoutVersion();
    Step(5);
    EXPECT_EQ(physics->layoutVersion(), was) << "all at rest";

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in this order on one world. Lifting the crate from y = 0.5 to 3 leaves it in
    // the air, which the check after the loop relies on.
    const Case cases[] = {
        {"a collider added",
         [&] {
             Box("Post", {-3.0f, 1.0f, 0.0f});
         }},
        {"level geometry moved",
         [&] {
             wall.transform().SetPosition({0.0f, 1.0f, 6.0f});
         }},
        {"a body woken and falling",
         [&] {
             crate.transform().SetPosition({3.0f, 3.0f, 0.0f});
         }},
        {"a collider switched off", [&] { wall.GetComponent<BoxCollider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh for each case, so that a change made by an earlier case does not count for
        // this one.
        was = physics->layoutVersion();
        c.change();
        physics->Sync();
        Step();
        EXPECT_NE(physics->layoutVersion(), was);
    }
    // The crate, still falling, moves it on every step until it rests again.
    was = physics->layoutVersion();
    Step();
    EXPECT_NE(physics->layoutVersion(), was);
}

}  // namespace
}  // namespace engine::test
