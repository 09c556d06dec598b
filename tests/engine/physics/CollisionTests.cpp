/*
 * Records collision events on both partners, to check when they are sent and what they carry. A
 * pair gets one Begin when it meets, nothing while it rests, and one End when it parts.
 */
#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using Events = std::vector<std::string>;

TEST_F(PhysicsTest, FallingBoxBeginsAndEndsACollisionWithTheGround) {
    SceneObject& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    ground.SetTag("road");
    auto& groundLog = ground.AddComponent<Recorder>();
    RigidBody& box = BodyBox("Box", {0, 2, 0}, false);
    auto& boxLog = box.object().AddComponent<Recorder>();

    int steps = 0;
    // The cap ends the loop if no event arrives. A fall of 1.5 m takes about 0.55 s, or some 28
    // steps of 0.02 s, so 200 is ample.
    while (boxLog.events.empty() && steps < 200) {
        Step();
        ++steps;
    }
    ASSERT_EQ(boxLog.Take(), Events{"Begin:Ground[road]"});
    EXPECT_EQ(groundLog.Take(), Events{"Begin:Box[Untagged]"});
    // About sqrt(2 * 9.81 * 1.5) m/s downwards when it met the ground.
    const Collision& c = boxLog.lastCollision;
    EXPECT_EQ(c.collider, ground.GetComponent<BoxCollider>());
    EXPECT_EQ(c.rigidBody, nullptr);
    EXPECT_LT(c.relativeVelocity.y, -4.0f);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_GT(c.contacts[0].normal.y, 0.9f) << "the normal points from the ground towards the box";
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.15f) << "about where the two meet";
    // Each side sees the other's motion relative to itself: the box gets a negative y and the
    // ground the same meeting with a positive one.
    EXPECT_GT(groundLog.lastCollision.relativeVelocity.y, 4.0f);

    Step(30);  // resting: no repeats
    EXPECT_TRUE(boxLog.Take().empty());

    // Five steps at 8 m/s lift the box by roughly 0.75 m, enough to part from the ground and too
    // soon to fall back and begin again.
    box.SetVelocity({0, 8, 0});
    Step(5);
    EXPECT_EQ(boxLog.Take(), Events{"End:Ground[road]"});
    EXPECT_EQ(groundLog.Take(), Events{"End:Box[Untagged]"});
}

TEST_F(PhysicsTest, KinematicBodyAgainstStaticGeometryReportsNoCollision) {
    auto& wallLog = Box("Wall", {0, 0, 0}, {1, 4, 4}).AddComponent<Recorder>();
    RigidBody& cart = BodyBox("Cart", {-3, 0, 0}, true);
    // Twenty moves of 0.2 take the cart from x = -3 to x = 1, right through the wall at -0.5..0.5,
    // so the two do overlap on the way.
    for (int i = 0; i < 20; ++i) {
        cart.MovePosition(cart.transform().position() + glm::vec3(0.2f, 0, 0));
        Step();
    }
    EXPECT_TRUE(wallLog.events.empty());
}

}  // namespace
}  // namespace engine::test
