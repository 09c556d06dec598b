/*
 * Maps a body's tag to a vehicle kind, reads the speed from that kind's controller, and decides
 * whether such a speed counts as standing still.
 */
#include "game/gameplay/VehicleKind.h"

#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/vehicles/BicycleController.h"
#include "engine/kit/vehicles/CarController.h"
#include "engine/kit/vehicles/MotorbikeController.h"
#include "game/foundation/Tags.h"

namespace game {

std::optional<VehicleKind> VehicleKindOfTag(std::string_view tag) {
    if (tag == tag::bicycle) return VehicleKind::Bicycle;
    if (tag == tag::motorbike) return VehicleKind::Motorbike;
    if (tag == tag::car) return VehicleKind::Car;
    return std::nullopt;
}

std::optional<float> ControllerSpeed(const engine::SceneObject& vehicle, VehicleKind kind) {
    const engine::VehicleController* controller = nullptr;
    switch (kind) {
        case VehicleKind::Bicycle:
            controller = vehicle.GetComponent<engine::BicycleController>();
            break;
        case VehicleKind::Motorbike:
            controller = vehicle.GetComponent<engine::MotorbikeController>();
            break;
        case VehicleKind::Car:
            controller = vehicle.GetComponent<engine::CarController>();
            break;
    }
    // A vehicle without the matching controller gives no value, so callers can tell it from one
    // whose speed is 0.
    if (!controller) return std::nullopt;
    return controller->currentSpeed();
}

bool AtRest(VehicleKind kind, float speed) {
    // trunc drops the fraction, so a motorbike at 0.9 or -0.9 is at rest, while a bicycle or car
    // at 0.6 rounds to 1 and is not.
    if (kind == VehicleKind::Motorbike) return std::trunc(speed) == 0.0f;
    return engine::RoundToInt(speed) == 0;
}

}  // namespace game
