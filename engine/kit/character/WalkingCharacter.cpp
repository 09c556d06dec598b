#include "engine/kit/character/WalkingCharacter.h"

#include <cmath>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

namespace engine {

using namespace physics_detail;

namespace {

// Stateless and shared by every physics world: fills a ghost's own list of overlapping pairs.
btGhostPairCallback& GhostPairs() {
    static btGhostPairCallback callback;
    return callback;
}

}  // namespace

WalkingCharacter::WalkingCharacter() = default;
WalkingCharacter::~WalkingCharacter() {
    Detach();
}

bool WalkingCharacter::onGround() const {
    return controller_ && controller_->onGround();
}

void WalkingCharacter::OnEnable() {
    yawDegrees_ = transform().eulerAngles().y;
    if (PhysicsWorld* physics = world().Get<PhysicsWorld>()) Attach(*physics);
}

void WalkingCharacter::OnDisable() {
    Detach();
    lastMove_ = glm::vec2(0.0f);
}

void WalkingCharacter::OnDestroy() {
    Detach();
}

bool WalkingCharacter::Attach(PhysicsWorld& physics) {
    Detach();
    btDiscreteDynamicsWorld& bw = physics.bullet();
    bw.getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(&GhostPairs());
    const float r = std::max(0.05f, radius);
    const float cylinder = std::max(0.0f, height - 2.0f * r);
    // Along z: the controller turns its ghost from its own z-up frame to our y-up one.
    shape_ = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    ghost_ = std::make_unique<btPairCachingGhostObject>();
    ghost_->setCollisionShape(shape_.get());
    ghost_->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    btTransform start;
    start.setIdentity();
    start.setOrigin(ToBt(transform().position() + glm::vec3(0.0f, height * 0.5f, 0.0f)));
    ghost_->setWorldTransform(start);
    controller_ = std::make_unique<btKinematicCharacterController>(ghost_.get(), shape_.get(), stepHeight,
                                                                   btVector3(0, 1, 0));
    controller_->setGravity(btVector3(0, -gravity, 0));
    controller_->setMaxSlope(btRadians(50.0f));
    // The ghost pairs with level geometry only, so the character's own kinematic body (and the bodies it
    // pushes) never block its sweeps.
    bw.addCollisionObject(ghost_.get(), kBodyGroup, kStaticGroup);
    bw.addAction(controller_.get());
    physics_ = &physics;
    placedAt_ = transform().position();
    placed_ = false;
    return true;
}

void WalkingCharacter::Detach() {
    if (physics_ && controller_) {
        btDiscreteDynamicsWorld& bw = physics_->bullet();
        bw.removeAction(controller_.get());
        bw.removeCollisionObject(ghost_.get());
    }
    controller_.reset();
    ghost_.reset();
    shape_.reset();
    physics_ = nullptr;
}

glm::vec2 WalkingCharacter::ReadStick() const {
    glm::vec2 v = moveInput;
    if (Joystick* stick = joystick.get()) v = stick->Direction();
    // Keys stand in for the stick: while a stick is set but hidden (a dialog took the controls away),
    // they do not walk the character either.
    const bool stickShown = !joystick || joystick->isActiveAndEnabled();
    if (useKeys && stickShown) {
        if (const Input* input = world().Get<Input>()) {
            const glm::vec2 keys{input->HorizontalAxis(), input->VerticalAxis()};
            if (keys != glm::vec2(0.0f)) v = keys;
        }
    }
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

glm::vec3 WalkingCharacter::WorldDirection(glm::vec2 stick) const {
    // Stick up walks away from the camera, towards the top of the picture; without a camera, along
    // world z. Forward and up together give that way at any tilt, even looking straight down.
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    if (Camera* cam = Camera::Active(world())) {
        glm::vec3 f = cam->transform().forward() + cam->transform().up();
        f.y = 0.0f;
        if (glm::length(f) > 1e-4f) forward = glm::normalize(f);
    }
    const glm::vec3 right{forward.z, 0.0f, -forward.x};  // clockwise quarter turn seen from above
    return forward * stick.y + right * stick.x;
}

void WalkingCharacter::FollowGhost() {
    const glm::vec3 feet =
        ToGlm(ghost_->getWorldTransform().getOrigin()) - glm::vec3(0.0f, height * 0.5f, 0.0f);
    // A standing character's capsule settles a hair up or down from step to step: the object stays
    // where it stands, so nothing that follows it (the camera, the colliders riding on it) sees a move.
    constexpr float kSettled = 1e-5f;
    if (placed_ && yawDegrees_ == placedYaw_ &&
        glm::all(glm::lessThanEqual(glm::abs(feet - placedAt_), glm::vec3(kSettled))) &&
        transform().position() == placedAt_)
        return;
    const glm::quat turn = glm::angleAxis(glm::radians(yawDegrees_), glm::vec3(0.0f, 1.0f, 0.0f));
    if (RigidBody* body = body_.Find(object()); body && body->isActiveAndEnabled()) {
        body->MovePosition(feet);  // a kinematic sweep: triggers see it, dynamic bodies are pushed
        body->MoveRotation(turn);
    } else {
        transform().SetPositionAndRotation(feet, turn);
    }
    placedAt_ = feet;
    placedYaw_ = yawDegrees_;
    placed_ = true;
}

void WalkingCharacter::OnPhysicsStep() {
    PhysicsWorld* physics = world().Get<PhysicsWorld>();
    if (!physics) return;
    if (!controller_ || physics_ != physics) Attach(*physics);

    // Somebody else put the character elsewhere (getting out of a vehicle): the capsule follows.
    const glm::vec3 now = transform().position();
    if (glm::length(now - placedAt_) > 1e-3f) {
        // Not warp(): it would drop the ghost's turn from z-up to y-up and lay the capsule down.
        btTransform t = ghost_->getWorldTransform();
        t.setOrigin(ToBt(now + glm::vec3(0.0f, height * 0.5f, 0.0f)));
        ghost_->setWorldTransform(t);
        controller_->reset(&physics->bullet());
        yawDegrees_ = transform().eulerAngles().y;
        placedAt_ = now;
    }
    FollowGhost();

    const float dt = world().time().fixedDeltaTime;
    const glm::vec2 stick = ReadStick();
    lastMove_ = stick;
    // A stick let go walks nowhere, whichever way the camera looks.
    const glm::vec3 dir = stick == glm::vec2(0.0f) ? glm::vec3(0.0f) : WorldDirection(stick);
    controller_->setWalkDirection(ToBt(dir * walkSpeed * dt));
    if (glm::length(dir) > 1e-3f) {
        // Turn towards the walking direction, the short way round, at most turnSpeed.
        const float wanted = glm::degrees(std::atan2(dir.x, dir.z));
        float delta = std::fmod(wanted - yawDegrees_ + 540.0f, 360.0f) - 180.0f;
        const float step = turnSpeed * dt;
        delta = std::clamp(delta, -step, step);
        yawDegrees_ += delta;
    }
}

}  // namespace engine
