/*
 * Gives the physics tests a ready world, a way to advance it by whole physics steps, and shorthand
 * for placing boxes with or without a rigid body.
 */
#include "PhysicsFixture.h"

#include "engine/physics/PhysicsModule.h"

namespace engine::test {

PhysicsTest::PhysicsTest() {
    // Has to come before the lookup below, which finds the PhysicsWorld that the install put in
    // place.
    InstallPhysics(world);
    physics = world.Get<PhysicsWorld>();
}

void PhysicsTest::Step(int steps) {
    // Each frame lasts exactly one fixed step, so a test can expect one round of callbacks per
    // count.
    for (int i = 0; i < steps; ++i) world.Frame(world.time().fixedDeltaTime);
}

SceneObject& PhysicsTest::Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                              bool trigger) {
    SceneObject& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

RigidBody& PhysicsTest::BodyBox(const std::string& name, const glm::vec3& position, bool kinematic,
                                float mass) {
    SceneObject& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    auto& body = o.AddComponent<RigidBody>();
    body.isKinematic = kinematic;
    body.mass = mass;
    o.AddComponent<BoxCollider>();
    return body;
}

}  // namespace engine::test
