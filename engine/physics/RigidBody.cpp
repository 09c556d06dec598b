/*
 * Drives one btRigidBody, which is created with the component and joins or leaves the PhysicsWorld
 * as the component is enabled and disabled. The public settings become Bullet state in
 * ApplySettings, so a changed field needs Refresh to reach a body already simulated. Velocities,
 * forces and torques go straight to the Bullet body and wake it, but are ignored while it is
 * kinematic. Position and rotation moves are only stored here, to be taken up by the next physics
 * step.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_detail;

namespace {

// Per-second drag as Bullet's damping: the same slowing per step of `dt` seconds, v / (1 + dt * drag).
float DampingFor(float drag, float dt) {
    // Zero, negative and NaN inputs fail these comparisons and mean no damping.
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
    const float perStep = 1.0f / (1.0f + dt * drag);
    // Bullet multiplies velocity by (1 - damping)^dt each step, so the per-step factor is raised
    // to 1/dt to cancel that exponent. With drag 1 and dt 0.02, perStep is 1/1.02 = 0.980 and the
    // damping about 0.628; (1 - 0.628)^0.02 gives 0.980 again.
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

RigidBody::RigidBody() {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, nullptr, btVector3(1.0f, 1.0f, 1.0f));
    body_ = std::make_unique<btRigidBody>(info);
}

RigidBody::~RigidBody() {
    // A pending body counts too, since the world holds a raw pointer to it. Passing false leaves
    // without exit or end callbacks, as the component is going away.
    if (inWorld_ || pending_) {
        if (PhysicsWorld* physics = world().Get<PhysicsWorld>()) physics->RemoveBody(*this, false);
    }
}

void RigidBody::OnEnable() {
    if (PhysicsWorld* physics = world().Get<PhysicsWorld>()) {
        physics->AddBody(*this);
    } else {
        Log::Warning("RigidBody on " + object().Path() + " is not simulated: the world has no physics");
    }
}

void RigidBody::OnDisable() {
    if (PhysicsWorld* physics = world().Get<PhysicsWorld>()) physics->RemoveBody(*this);
}

void RigidBody::ApplySettings(float stepLength) {
    btRigidBody& rb = *body_;
    // Both bits are cleared first, so a body that was kinematic at an earlier call does not stay
    // so once isKinematic is off.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (isKinematic) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(flags);
        float m = mass;
        // Written as a negation so that NaN is caught as well. The mass field keeps its value;
        // only the simulated mass becomes 1.
        if (!(m > 0.0f)) {
            Log::Warning("RigidBody on " + object().Path() + " has mass " + std::to_string(mass) +
                         "; using 1");
            m = 1.0f;
        }
        // This stands when there is no shape, or an empty one, to compute an inertia from.
        btVector3 inertia(m, m, m);
        const btCollisionShape* shape = rb.getCollisionShape();
        if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) shape->calculateLocalInertia(m, inertia);
        rb.setMassProps(m, inertia);
        // Plain activation cannot replace DISABLE_DEACTIVATION, which a kinematic spell leaves
        // behind, so the state is forced; otherwise the body would never fall asleep again.
        if (rb.getActivationState() == DISABLE_DEACTIVATION || rb.getActivationState() == ISLAND_SLEEPING) {
            rb.forceActivationState(ACTIVE_TAG);
        }
        rb.activate(true);
    }
    rb.setAngularFactor(freezeRotation ? 0.0f : 1.0f);
    // The damping is worked out for this step length and is wrong for another, so a new step
    // length needs the settings applied again.
    rb.setDamping(DampingFor(drag, stepLength), DampingFor(angularDrag, stepLength));
    if (useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (PhysicsWorld* physics = world().Get<PhysicsWorld>()) rb.setGravity(ToBt(physics->gravity()));
    } else {
        // Without this flag Bullet would write the world's gravity over the zero set below when
        // the body is added.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // setMassProps changes only the inertia in the body's frame; this carries it over to the
    // world-space tensor.
    rb.updateInertiaTensor();
}

void RigidBody::Refresh() {
    PhysicsWorld* physics = world().Get<PhysicsWorld>();
    if (!physics || !inWorld_) return;
    // Kinematic and dynamic bodies sit in the broadphase differently: take it out and back in.
    physics->RemoveBodyFromBullet(*this);
    physics->AddBodyToBullet(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    Refresh();
}

glm::vec3 RigidBody::velocity() const {
    return ToGlm(body_->getLinearVelocity());
}

void RigidBody::SetVelocity(const glm::vec3& v) {
    if (isKinematic) return;  // a kinematic body's velocity comes from its moves
    body_->setLinearVelocity(ToBt(v));
    // A sleeping body is not integrated, so without waking it the new velocity would have no
    // effect.
    body_->activate(true);
}

glm::vec3 RigidBody::angularVelocity() const {
    return ToGlm(body_->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
    if (isKinematic) return;
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody& rb = *body_;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass: at mass 2 an acceleration of 3
            // becomes a force of 6, which the step divides by 2 again.
            if (rb.getInvMass() > 0.0f) rb.applyCentralForce(f / rb.getInvMass());
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb.setLinearVelocity(rb.getLinearVelocity() + f);
            break;
    }
    rb.activate(true);
}

void RigidBody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    // The axes come from the object's transform, not from the simulated placement that rotation()
    // reads.
    AddForce(transform().rotation() * force, mode);
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody& rb = *body_;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // Scale by the inertia about each principal axis, in the body's frame.
            const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
            const btVector3 local = basis.transpose() * t;
            const btVector3& inv = rb.getInvInertiaDiagLocal();
            // Dividing by the inverse inertia multiplies by the inertia: local (1, 0, 2) with
            // inverses (0.5, 1, 0.25) gives (2, 0, 8). An axis with zero inverse inertia cannot
            // turn, so it gets no torque instead of a division by zero.
            const btVector3 scaled(inv.x() > 0.0f ? local.x() / inv.x() : 0.0f,
                                   inv.y() > 0.0f ? local.y() / inv.y() : 0.0f,
                                   inv.z() > 0.0f ? local.z() / inv.z() : 0.0f);
            rb.applyTorque(basis * scaled);
            break;
        }
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // setAngularVelocity does not apply the angular factor as the torque calls do, so it
            // is multiplied in here to keep freezeRotation in force.
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    rb.activate(true);
}

void RigidBody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(transform().rotation() * torque, mode);
}

void RigidBody::MovePosition(const glm::vec3& position) {
    // A second call before the step replaces the first.
    movePosition_ = position;
}
void RigidBody::MoveRotation(const glm::quat& rotation) {
    moveRotation_ = glm::normalize(rotation);
}

glm::vec3 RigidBody::position() const {
    return inWorld_ ? ToGlm(body_->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat RigidBody::rotation() const {
    return inWorld_ ? ToGlm(body_->getWorldTransform().getRotation()) : transform().rotation();
}

bool RigidBody::IsSleeping() const {
    // Kinematic bodies have deactivation disabled and are reported as awake.
    return inWorld_ && !isKinematic && !body_->isActive();
}

void RigidBody::WakeUp() {
    body_->activate(true);
}

}  // namespace engine
