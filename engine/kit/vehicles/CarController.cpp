/*
 * Finds or adds the car's DriveInput at start and passes its resolved throttle, steering, brake
 * and handbrake to the shared vehicle code as a command.
 */
#include "engine/kit/vehicles/CarController.h"

#include "engine/core/SceneObject.h"
#include "engine/kit/vehicles/DriveInput.h"

namespace engine {

void CarController::OnStart() {
    input_ = object().GetComponentInChildren<DriveInput>(true);
    if (!input_) input_ = &object().AddComponent<DriveInput>();
}

VehicleController::Command CarController::ReadCommand() {
    if (!input_) return {};
    const DriveInput::Commands c = input_->Resolve();
    return {c.throttle, c.steer, c.brake, c.handbrake};
}

}  // namespace engine
