#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

/// How AddForce and AddTorque apply their value.
enum class ForceMode {
    Force,           ///< over the next physics step, scaled by the step length and the mass
    Acceleration,    ///< over the next physics step, scaled by the step length only
    Impulse,         ///< at once, scaled by the mass
    VelocityChange,  ///< at once, added to the velocity
};

/// A body simulated by the physics world: dynamic (moved by forces, gravity and contacts) or kinematic
/// (moved by the game, pushing dynamic bodies aside). Its shape is made of the colliders on its object
/// and on children that have no body of their own. Velocities are in world units per second and
/// radians per second.
class RigidBody : public Component {
    EC_COMPONENT(RigidBody)
public:
    RigidBody();
    ~RigidBody() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("mass", &RigidBody::mass)
            .Field("isKinematic", &RigidBody::isKinematic)
            .Field("useGravity", &RigidBody::useGravity)
            .Field("drag", &RigidBody::drag)
            .Field("angularDrag", &RigidBody::angularDrag)
            .Field("freezeRotation", &RigidBody::freezeRotation);
    }

    // Settings read when the body joins the world; call Refresh() after changing them at run time.
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    /// Linear and angular slowing per second (0: none).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    /// Contacts and torques do not turn the body.
    bool freezeRotation = false;

    /// Applies changed settings to the simulated body.
    void Refresh();
    void SetKinematic(bool kinematic);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// A force in the body's own axes (x sideways, y up, z forward).
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// Moves the body to the position during the next physics step. A kinematic body sweeps there (it
    /// has the velocity that takes it there, and pushes dynamic bodies); a dynamic one is placed there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    /// The body's placement as the simulation has it (the object's after each step).
    glm::vec3 position() const;
    glm::quat rotation() const;

    bool IsSleeping() const;
    void WakeUp();
    bool inWorld() const { return inWorld_; }
    /// The simulated body, for engine code that drives it directly (the kit's raycast vehicles).
    /// The same object for the component's whole life.
    btRigidBody& bullet() const { return *body_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    btRigidBody& bt() const { return *body_; }
    /// Mass and inertia as the settings say, for the current shape.
    void ApplySettings(float stepLength);

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> compound_;  // shape made of several colliders (or an empty one)
    std::vector<Collider*> colliders_;            // by child index of the shape
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
    glm::vec3 preStepVelocity_{0.0f};
    uint64_t syncedVersion_ = 0;
    bool moved_ = false;
    bool inWorld_ = false;
    bool pending_ = false;
};

}  // namespace engine
