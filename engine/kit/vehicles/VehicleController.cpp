#include "engine/kit/vehicles/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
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
    // Looked up again once components came or went: the body may have been removed since, and a stale
    // pointer must not be driven.
    RigidBody* body = body_.Find(object());
    PhysicsWorld* physics = world().Get<PhysicsWorld>();
    if (!body || !physics || !body->isActiveAndEnabled()) {
        vehicle_.Detach();
        return;
    }
    if (!vehicle_.AttachedTo(*body)) {
        if (!vehicle_.Attach(*physics, *body, suspension, Wheels())) return;
        recovery_.Restart({transform().position(), transform().rotation()});
    }

    const float dt = world().time().fixedDeltaTime;
    const float speed = vehicle_.SpeedKmh();
    const Command cmd = ResolvePedals(ReadCommand(), speed, dt);
    if (StaysParked(cmd, dt)) return;
    if (const std::optional<VehicleRecovery::Place> back = recovery_.Step(
            recovery, {transform().position(), transform().rotation()}, vehicle_.onAllWheels(), dt)) {
        PutBack(*body, *back);
        return;
    }

    lastCommand_ = cmd;
    float drive = 0.0f;
    float brake = std::clamp(cmd.brake, 0.0f, 1.0f) * maxBrake;
    if (cmd.handbrake) {
        brake = maxBrake;
    } else if (cmd.throttle > 0.0f) {
        if (speed < -1.0f)
            brake = std::max(brake, cmd.throttle * maxBrake);  // rolling back: stop first
        else if (speed < maxSpeedKmh)
            drive = cmd.throttle * maxDriveForce;
    } else if (cmd.throttle < 0.0f) {
        if (speed > 1.0f)
            brake = std::max(brake, -cmd.throttle * maxBrake);  // rolling forward: stop first
        else if (speed > -maxReverseKmh)
            drive = cmd.throttle * maxDriveForce * 0.5f;
    } else if (brake == 0.0f) {
        // Engine braking: a brake impulse per wheel and step that slows the body by engineBraking.
        const float wheels = static_cast<float>(std::max<size_t>(1, vehicle_.wheelCount()));
        brake = std::max(maxBrake * 0.02f, engineBraking * body->mass * dt / wheels);
    }

    const float target =
        std::clamp(cmd.steer, -1.0f, 1.0f) * glm::radians(maxSteerDegrees) *
        (1.0f - 0.6f * std::clamp(std::abs(speed) / std::max(1.0f, maxSpeedKmh), 0.0f, 1.0f));
    const float step = steerSpeed * glm::radians(maxSteerDegrees) * dt;
    steerAngle_ += std::clamp(target - steerAngle_, -step, step);
    vehicle_.Drive(drive, brake, steerAngle_);

    // Raycast wheels creep at walking pace under brakes; a braked vehicle that has all but stopped stands.
    const bool braked = cmd.brake > 0.0f || cmd.handbrake;
    if (drive == 0.0f && braked && std::abs(speed) < 1.5f && vehicle_.grounded()) vehicle_.Hold();
    AfterDrive(*body, dt);
}

bool VehicleController::StaysParked(const Command& cmd, float dt) {
    // A parked car's four wheel rays each step were most of an idle frame; asleep it costs nothing.
    constexpr float kParkAfter = 0.5f;  // seconds
    const bool leftStanding =
        cmd.handbrake && cmd.throttle == 0.0f && cmd.steer == 0.0f && steerAngle_ == 0.0f;
    if (vehicle_.parked()) {
        if (leftStanding && !vehicle_.woken()) return true;
        vehicle_.Unpark();
        restingFor_ = 0.0f;
        return false;
    }
    // Still by where it stands, not by its velocity: on raycast springs a car at rest reads a fall of
    // a step's gravity after each step.
    constexpr float kDrift = 0.01f;  // metres over the whole wait
    const glm::vec3 at = transform().position();
    if (!leftStanding || !vehicle_.onAllWheels() || restingFor_ == 0.0f ||
        glm::distance(at, restingAt_) > kDrift) {
        restingFor_ = leftStanding && vehicle_.onAllWheels() ? dt : 0.0f;
        restingAt_ = at;
        return false;
    }
    restingFor_ += dt;
    if (restingFor_ < kParkAfter) return false;
    vehicle_.Park();
    return true;
}

VehicleController::Command VehicleController::ResolvePedals(Command cmd, float speed, float dt) {
    const bool brakePedalOnly = cmd.brake > 0.0f && cmd.throttle == 0.0f && !cmd.handbrake;
    if (!brakePedalOnly) {
        stoppedFor_ = 0.0f;
        reversing_ = false;
        return cmd;
    }
    // A phone has two pedals: the brake, held on once the vehicle stands, is the reverse.
    if (!reversing_) {
        stoppedFor_ = std::abs(speed) < 1.0f ? stoppedFor_ + dt : 0.0f;
        reversing_ = stoppedFor_ >= reverseDelay;
    }
    if (reversing_) {
        cmd.throttle = -cmd.brake;
        cmd.brake = 0.0f;
    }
    return cmd;
}

void VehicleController::PutBack(RigidBody& body, const VehicleRecovery::Place& place) {
    // A little above, so the wheels settle onto the road instead of starting inside it.
    transform().SetPositionAndRotation(place.position + glm::vec3(0.0f, 0.1f, 0.0f), place.rotation);
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
    steerAngle_ = 0.0f;
    stoppedFor_ = 0.0f;
    reversing_ = false;
    Log::Info(object().name() + " put back on its wheels where it last stood");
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
    restingFor_ = 0.0f;
    lastCommand_ = {};
}
void VehicleController::OnDestroy() {
    vehicle_.Detach();
}

}  // namespace engine
