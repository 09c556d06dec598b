#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

/// One point where two colliders touch, in world space.
struct ContactPoint {
    glm::vec3 point{0.0f};
    /// Points from the other collider towards this side's collider.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Negative while the two interpenetrate.
    float separation = 0.0f;
};

/// What a collision callback is told: the other side of the contact.
struct Collision {
    /// The other collider; its object carries the tag the game reads.
    Collider* collider = nullptr;
    /// The other side's rigid body, or null for level geometry.
    RigidBody* rigidBody = nullptr;
    /// This side's velocity minus the other side's, when the contact was seen.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    /// The object that carries the other collider.
    SceneObject& object() const;
};

}  // namespace engine
