/*
 * Feeds the rider's pedal, steering and brake to the shared vehicle code, and after each drive
 * step either carries out a pending restart or keeps the bike upright. The restart flags live on
 * the RiderInput and are cleared here, so each request acts once. OnStart must run first: it finds
 * the input and records the pose a full restart returns to.
 */
#include "engine/kit/vehicles/BicycleController.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/kit/vehicles/MotorbikeController.h"
#include "engine/kit/vehicles/RiderInput.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void BicycleController::OnStart() {
    input_ = object().GetComponentInChildren<RiderInput>(true);
    if (!input_) input_ = &object().AddComponent<RiderInput>();
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
}

std::vector<WheelPlacement> BicycleController::Wheels() const {
    return TwoWheelerLayout(*this);
}

VehicleController::Command BicycleController::ReadCommand() {
    if (!input_) return {};
    const RiderInput::Commands c = input_->Resolve();
    return {c.pedal, c.steer, 0.0f, c.brake};  // the rear brake stops, it never reverses
}

void BicycleController::AfterDrive(RigidBody& body, float) {
    if (input_ && input_->fullRestartBike) {
        // A full restart wins over a plain one and clears both flags, otherwise the plain one
        // would fire on the next step.
        input_->fullRestartBike = input_->restartBike = false;
        Restart(body, startPosition_, startRotation_);
        return;
    }
    if (input_ && input_->restartBike) {
        input_->restartBike = false;
        // Upright, facing where it faced: keep only the heading.
        const glm::vec3 f = transform().forward();
        // Using only x and z drops pitch and roll: forward (1, 0, 0) gives 90 degrees about the
        // vertical.
        const float heading = std::atan2(f.x, f.z);
        Restart(body, transform().position() + glm::vec3(0.0f, 0.3f, 0.0f),
                glm::angleAxis(heading, glm::vec3(0.0f, 1.0f, 0.0f)));
        return;
    }
    KeepUpright(body);
}

void BicycleController::Restart(RigidBody& body, const glm::vec3& position, const glm::quat& rotation) {
    transform().SetPositionAndRotation(position, rotation);
    // Old velocities would otherwise carry the bike away from its new pose.
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
}

}  // namespace engine
