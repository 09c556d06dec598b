#pragma once

#include <array>
#include <cstddef>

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

/// The points of one contact, held in place: the physics keeps at most four per pair of shapes.
class ContactPoints {
public:
    static constexpr size_t kMax = 4;

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const ContactPoint& operator[](size_t i) const { return points_[i]; }
    const ContactPoint* begin() const { return points_.data(); }
    const ContactPoint* end() const { return points_.data() + count_; }
    /// Points beyond the fourth are dropped.
    void push_back(const ContactPoint& p) {
        if (count_ < kMax) points_[count_++] = p;
    }

private:
    std::array<ContactPoint, kMax> points_{};
    size_t count_ = 0;
};

/// What a collision callback is told: the other side of the contact.
struct Collision {
    /// The other collider; its object carries the tag the game reads.
    Collider* collider = nullptr;
    /// The other side's rigid body, or null for level geometry.
    RigidBody* rigidBody = nullptr;
    /// This side's velocity minus the other side's, when the contact was seen.
    glm::vec3 relativeVelocity{0.0f};
    ContactPoints contacts;

    /// The object that carries the other collider.
    SceneObject& object() const;
};

}  // namespace engine
