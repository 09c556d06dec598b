/*
 * Pins down how a RigidBody answers to forces, gravity, kinematic moves and changes made straight
 * to its transform. Calls made between steps take effect in the next Step, so each test sets the
 * body up, steps, and compares velocity or position with values worked out by hand from the step
 * length. The tests switch off gravity, and where needed angular drag, when these would blur the
 * one effect being measured.
 */
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// Has to match the time the fixture advances in one Step, since the expected velocities are
// computed from it. Fifty steps make one second.
constexpr float kDt = 0.02f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirOwnRule) {
    struct Row {
        ForceMode mode;
        float expected;  // velocity after one step from a push of 10 on a body of mass 2
    };
    // In numbers: 10 / 2 * 0.02 = 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5, and 10. Only Force and Impulse
    // divide by the mass, and only Force and Acceleration are scaled by the step.
    const Row rows[] = {
        {ForceMode::Force, 10.0f / 2.0f * kDt},
        {ForceMode::Acceleration, 10.0f * kDt},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        RigidBody& body = BodyBox("Body", {0, 0, 0}, false, 2.0f);
        body.useGravity = false;
        Step();
        body.AddForce({10, 0, 0}, row.mode);
        Step();
        ExpectNear(body.velocity(), {row.expected, 0, 0});
        Step();
        // Per-step forces do not carry over to the next step.
        ExpectNear(body.velocity(), {row.expected, 0, 0});
        // The next row puts its body at the same point, so this one has to be gone by then or the
        // two would push each other apart.
        world.Destroy(body.object());
        Step();
    }
}

TEST_F(PhysicsTest, RelativeForceAndTorqueActAlongTheBodysOwnAxes) {
    RigidBody& body = BodyBox("Heli", {0, 10, 0}, false);
    body.useGravity = false;
    body.angularDrag = 0.0f;
    body.transform().SetEulerAngles({0, 90, 0});  // forward is now world +x
    Step();
    for (int i = 0; i < 10; ++i) {
        body.AddRelativeForce({0, 0, 5});
        Step();
    }
    // Ten steps of 5 * 0.02 add up to 1 m/s, which holds for a mass of 1. The force is given anew
    // before each step because it lasts for one step only.
    ExpectNear(body.velocity(), {5.0f * kDt * 10, 0, 0});
    EXPECT_GT(body.transform().position().x, 0.0f);

    // Pitched by 90 degrees about x, the body's up is world +z.
    RigidBody& tilted = BodyBox("Tilted", {5, 10, 0}, false);
    tilted.useGravity = false;
    tilted.angularDrag = 0.0f;
    tilted.transform().SetEulerAngles({90, 0, 0});
    Step();
    // VelocityChange leaves mass and inertia out of it, so the 2 appears unchanged in the angular
    // velocity and only the axis is under test.
    tilted.AddRelativeTorque({0, 2, 0}, ForceMode::VelocityChange);
    Step();
    ExpectNear(tilted.angularVelocity(), {0, 0, 2});
}

TEST_F(PhysicsTest, GravityPullsDynamicBodiesUnlessTurnedOff) {
    RigidBody& falling = BodyBox("Falling", {0, 10, 0}, false);
    RigidBody& floating = BodyBox("Floating", {5, 10, 0}, false);
    floating.useGravity = false;
    Step(50);  // one second
    EXPECT_NEAR(falling.velocity().y, -9.81f, 0.01f);
    // The exact fall is 4.905 m. Stepping 50 times with the velocity updated before the position
    // gives 9.81 * 0.02 * 0.02 * 1275 = 5.003 m, so the tolerance has to allow for about 0.1 m of
    // stepping error.
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
}

TEST_F(PhysicsTest, MovePositionSweepsAKinematicBodyAndPushesDynamicOnes) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    RigidBody& cart = BodyBox("Cart", {0, 0.5f, 0}, true);
    RigidBody& crate = BodyBox("Crate", {1.6f, 0.5f, 0}, false);
    Step();
    const glm::vec3 start = cart.transform().position();
    for (int i = 1; i <= 30; ++i) {
        // Measured from the start and not from the current position, so rounding does not pile up.
        // The cart covers 30 * 0.05 = 1.5 m, at 0.05 / 0.02 = 2.5 m/s.
        const glm::vec3 target = start + glm::vec3(0.05f * static_cast<float>(i), 0, 0);
        cart.MovePosition(target);
        cart.MoveRotation(glm::quat(1, 0, 0, 0));
        Step();
        ASSERT_FLOAT_EQ(cart.transform().position().x, target.x) << "step " << i;
    }
    ExpectNear(cart.velocity(), {0.05f / kDt, 0, 0}, 1e-2f);
    EXPECT_GT(crate.transform().position().x, 1.6f + 0.3f) << "the crate in the way was pushed";
    EXPECT_FLOAT_EQ(cart.transform().position().y, 0.5f) << "gravity does not move a kinematic body";

    // Placing the transform directly is a teleport: no velocity.
    cart.transform().SetPosition({-5, 0.5f, 0});
    Step();
    EXPECT_FLOAT_EQ(cart.transform().position().x, -5.0f);
    ExpectNear(cart.velocity(), {0, 0, 0});
}

TEST_F(PhysicsTest, TransformChangedByTheGameMovesADynamicBody) {
    RigidBody& body = BodyBox("Body", {0, 0, 0}, false);
    body.useGravity = false;
    body.SetVelocity({1, 0, 0});
    Step();
    // The body is already being simulated here, so the next step must take over the new placement
    // and not write its own pose back over it. The position's x is not compared, because the kept
    // velocity moves the body on by 0.02 m in that step.
    body.transform().SetPosition({0, 5, 0});
    body.transform().SetEulerAngles({0, 45, 0});
    Step();
    EXPECT_NEAR(body.transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(body.transform().eulerAngles().y, 45.0f, 1e-2f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f) << "a placement keeps the velocity";
}

TEST_F(PhysicsTest, AddingABodyUnderAnExistingColliderTakesItOver) {
    SceneObject& o = Box("Crate", {0, 5, 0});
    // This step comes before the body is added, so the collider is first seen without one and has
    // to be taken over afterwards.
    Step();
    EXPECT_EQ(o.GetComponent<BoxCollider>()->attachedRigidBody(), nullptr);
    auto& body = o.AddComponent<RigidBody>();
    Step(10);
    EXPECT_EQ(o.GetComponent<BoxCollider>()->attachedRigidBody(), &body);
    EXPECT_LT(o.transform().position().y, 5.0f);
    // Removing the body leaves the collider as static geometry where the body was.
    world.Destroy(body);
    Step(2);
    EXPECT_TRUE(o.GetComponent<BoxCollider>()->inWorld());
    EXPECT_EQ(o.GetComponent<BoxCollider>()->attachedRigidBody(), nullptr);
    // The ray starts 3 m above wherever the object ended up after falling, so a hit shows that the
    // static shape stayed there and did not go back to y = 5.
    auto hit = physics->Raycast(o.transform().position() + glm::vec3(0, 3, 0), {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->object(), &o);
}

}  // namespace
}  // namespace engine::test
