/*
 * Drives the motorbike from its DriveInput and keeps it upright after each drive step, on a wheel
 * layout that the bicycle shares.
 */
#include "engine/kit/vehicles/MotorbikeController.h"

#include "engine/core/SceneObject.h"
#include "engine/kit/vehicles/DriveInput.h"

namespace engine {

std::vector<WheelPlacement> TwoWheelerLayout(const VehicleController& v) {
    const float y = v.axleHeight;
    return {{{-v.halfTrack, y, v.frontAxle}, true, false},
            {{v.halfTrack, y, v.frontAxle}, true, false},
            {{-v.halfTrack, y, v.rearAxle}, false, true},
            {{v.halfTrack, y, v.rearAxle}, false, true}};
}

void MotorbikeController::OnStart() {
    input_ = object().GetComponentInChildren<DriveInput>(true);
    if (!input_) input_ = &object().AddComponent<DriveInput>();
}

std::vector<WheelPlacement> MotorbikeController::Wheels() const {
    return TwoWheelerLayout(*this);
}

VehicleController::Command MotorbikeController::ReadCommand() {
    // Before OnStart has found an input, the command is the default one.
    if (!input_) return {};
    const DriveInput::Commands c = input_->Resolve();
    return {c.throttle, c.steer, c.brake, c.handbrake};
}

void MotorbikeController::AfterDrive(RigidBody& body, float) {
    KeepUpright(body);
}

}  // namespace engine
