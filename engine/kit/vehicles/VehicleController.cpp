#include "engine/kit/vehicles/VehicleController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using namespace physics_detail;

std::vector<WheelPlacement> VehicleController::Wheels() const {
    const float y = axleHeight;
    return {{{-halfTrack, y, frontAxle}, true, false},
            {{halfTrack, y, frontAxle}, true, false},
            {{-halfTrack, y, rearAxle}, false, true},
            {{halfTrack, y, rearAxle}, false, true}};
}

void VehicleController::OnPhysicsStep() {
    // Looked up each step: the body may have been removed since, and a stale pointer must not be driven.
    RigidBody* body = object().GetComponent<RigidBody>();
    PhysicsWorld* physics = world().Get<PhysicsWorld>();
    if (!body || !physics || !body->isActiveAndEnabled()) {
        vehicle_.Detach();
        return;
    }
    if (!vehicle_.AttachedTo(*body) && !vehicle_.Attach(*physics, *body, suspension, Wheels())) return;

    const float dt = world().time().fixedDeltaTime;
    const Command cmd = ReadCommand();
    lastCommand_ = cmd;
    const float speed = vehicle_.SpeedKmh();
    float drive = 0.0f;
    float brake = std::clamp(cmd.brake, 0.0f, 1.0f) * maxBrake;
    if (cmd.throttle > 0.0f) {
        if (speed < -1.0f)
            brake = std::max(brake, cmd.throttle * maxBrake);  // rolling back: stop first
        else if (speed < maxSpeedKmh)
            drive = cmd.throttle * maxDriveForce;
    } else if (cmd.throttle < 0.0f) {
        if (speed > 1.0f)
            brake = std::max(brake, -cmd.throttle * maxBrake);  // rolling forward: stop first
        else if (speed > -maxReverseKmh)
            drive = cmd.throttle * maxDriveForce * 0.5f;
    } else {
        brake = std::max(brake, maxBrake * 0.02f);  // rolling resistance
    }

    const float target =
        std::clamp(cmd.steer, -1.0f, 1.0f) * glm::radians(maxSteerDegrees) *
        (1.0f - 0.6f * std::clamp(std::abs(speed) / std::max(1.0f, maxSpeedKmh), 0.0f, 1.0f));
    const float step = steerSpeed * glm::radians(maxSteerDegrees) * dt;
    steerAngle_ += std::clamp(target - steerAngle_, -step, step);
    vehicle_.Drive(drive, brake, steerAngle_);

    // Raycast wheels creep at walking pace under brakes; a braked vehicle that has all but stopped stands.
    if (drive == 0.0f && cmd.brake > 0.0f && std::abs(speed) < 1.5f && vehicle_.grounded()) vehicle_.Hold();
    AfterDrive(*body, dt);
}

void VehicleController::KeepUpright(RigidBody& body) {
    btRigidBody& rb = body.bullet();
    // Arcade balance: contacts and suspension may not roll or pitch the body, only turn it about y.
    rb.setAngularFactor(btVector3(0, 1, 0));
    const btVector3 w = rb.getAngularVelocity();
    rb.setAngularVelocity(btVector3(0, w.y(), 0));
    // A body that came in tilted (a scene placement, a restart) is eased back upright.
    const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
    const btVector3 up = basis.getColumn(1);
    if (up.y() < 0.9999f) {
        btVector3 f = basis.getColumn(2);
        f.setY(0);
        if (f.length2() < 1e-6f) f = btVector3(0, 0, 1);
        const btQuaternion level(btVector3(0, 1, 0), std::atan2(f.x(), f.z()));
        btTransform t = rb.getWorldTransform();
        t.setRotation(t.getRotation().slerp(level, 0.2f));
        rb.setWorldTransform(t);
    }
}

void VehicleController::OnDisable() {
    vehicle_.Detach();
    lastCommand_ = {};
}
void VehicleController::OnDestroy() {
    vehicle_.Detach();
}

}  // namespace engine
