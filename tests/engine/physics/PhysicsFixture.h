#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine::test {

/// Writes every physics callback it hears as "Enter:<other object>[<tag>]" and so on.
class Recorder : public Component {
    EC_COMPONENT(Recorder)
public:
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
    void OnCollisionBegin(const Collision& c) override {
        Note("Begin", *c.collider);
        lastCollision = c;
    }
    void OnCollisionEnd(const Collision& c) override { Note("End", *c.collider); }
    void OnTouchReleased() override { events.push_back("Tap"); }

    /// Events since the last call, then forgets them.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    std::vector<std::string> events;
    Collision lastCollision;

private:
    void Note(const char* kind, Collider& other) {
        events.push_back(std::string(kind) + ":" + other.object().name() + "[" + other.object().tag() + "]");
    }
};

/// A world with physics installed, stepped one physics step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest();

    /// One frame of exactly one physics step.
    void Step(int steps = 1);
    SceneObject& Box(const std::string& name, const glm::vec3& position,
                     const glm::vec3& size = glm::vec3(1.0f), bool trigger = false);
    /// A box with a rigid body (dynamic unless kinematic).
    RigidBody& BodyBox(const std::string& name, const glm::vec3& position, bool kinematic, float mass = 1.0f);

    World world;
    PhysicsWorld* physics = nullptr;
};

}  // namespace engine::test
