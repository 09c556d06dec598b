#include "game/gameplay/DayRides.h"

#include "game/foundation/GameConstants.h"
#include "game/gameplay/GameManager.h"

namespace game {

void DayRides::OnCreate() {
    const DayRide& today = days[GameConstants::levelNo - 1];
    // Another day's vehicle may be today's too (most days take the car): only the others leave.
    for (const DayRide& day : days) {
        if (day.vehicle.get() != today.vehicle.get()) day.vehicle->SetActive(false);
    }
    today.vehicle->SetActive(true);
    GameManager& gm = *registry;
    gm.Vehicles.items() = {today.vehicle};
    gm.currentVehicle = today.vehicle;
    gm.vehicles_UI = today.controls;
    gm.vehicles_Camers = today.camera;
    if (!today.objective.empty()) objectiveBody->text = today.objective;
}

}  // namespace game
