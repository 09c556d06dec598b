#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentLookup.h"
#include "engine/core/Ref.h"
#include "engine/kit/joystick/Joystick.h"

class btKinematicCharacterController;
class btPairCachingGhostObject;
class btCapsuleShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

/// A third-person walking character on a kinematic character controller: a capsule that walks and
/// turns towards the stick's direction (relative to the active camera), steps up small ledges,
/// falls to the ground and slides along walls. The object's origin is at the feet. A kinematic
/// RigidBody with a capsule collider on the same object follows it, so trigger volumes see the
/// character and dynamic bodies are pushed aside. Held arrow / WASD keys work like the stick, and like
/// it only while the stick is shown.
class WalkingCharacter : public Component {
    EC_COMPONENT(WalkingCharacter)
public:
    WalkingCharacter();
    ~WalkingCharacter() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("walkSpeed", &WalkingCharacter::walkSpeed)
            .Field("turnSpeed", &WalkingCharacter::turnSpeed)
            .Field("radius", &WalkingCharacter::radius)
            .Field("height", &WalkingCharacter::height)
            .Field("stepHeight", &WalkingCharacter::stepHeight)
            .Field("gravity", &WalkingCharacter::gravity)
            .Field("useKeys", &WalkingCharacter::useKeys)
            .Field("joystick", &WalkingCharacter::joystick);
    }

    float walkSpeed = 3.5f;    ///< metres per second at full stick
    float turnSpeed = 540.0f;  ///< degrees per second
    float radius = 0.35f;
    float height = 1.8f;
    float stepHeight = 0.35f;
    float gravity = 20.0f;
    bool useKeys = true;
    Ref<Joystick> joystick;  ///< optional: the on-screen stick that walks it

    /// Stick command when no joystick is set (x right, y forward, each -1..1).
    glm::vec2 moveInput{0.0f};

    bool onGround() const;
    /// The stick value acted on in the last step.
    glm::vec2 lastMove() const { return lastMove_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

private:
    bool Attach(PhysicsWorld& physics);
    void Detach();
    glm::vec2 ReadStick() const;
    glm::vec3 WorldDirection(glm::vec2 stick) const;
    void FollowGhost();

    std::unique_ptr<btPairCachingGhostObject> ghost_;
    std::unique_ptr<btCapsuleShape> shape_;
    std::unique_ptr<btKinematicCharacterController> controller_;
    PhysicsWorld* physics_ = nullptr;
    ComponentLookup<RigidBody> body_;  ///< the kinematic body that follows the capsule, if any
    glm::vec3 placedAt_{0.0f};         ///< where this component last put the object
    float placedYaw_ = 0.0f;           ///< ... and the heading it turned it to
    bool placed_ = false;              ///< placedAt_ and placedYaw_ hold a placing of FollowGhost's
    glm::vec2 lastMove_{0.0f};
    float yawDegrees_ = 0.0f;
};

}  // namespace engine
