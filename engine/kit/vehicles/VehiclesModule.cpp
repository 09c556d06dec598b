#include "engine/kit/vehicles/VehiclesModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/kit/vehicles/BicycleController.h"
#include "engine/kit/vehicles/CarController.h"
#include "engine/kit/vehicles/DriveInput.h"
#include "engine/kit/vehicles/MotorbikeController.h"
#include "engine/kit/vehicles/RiderInput.h"

namespace engine {

void InstallKitVehicles(World& world) {
    ComponentRegistry& r = world.registry();
    if (!r.Find("RiderInput")) r.Register<RiderInput>("RiderInput");
    if (!r.Find("DriveInput")) r.Register<DriveInput>("DriveInput");
    if (!r.Find("CarController")) r.Register<CarController>("CarController");
    if (!r.Find("MotorbikeController")) r.Register<MotorbikeController>("MotorbikeController");
    if (!r.Find("BicycleController")) r.Register<BicycleController>("BicycleController");
}

}  // namespace engine
