/*
 * Fills the world's component registry with the vehicle components, and installs the render and
 * audio modules on the way.
 */
#include "engine/kit/vehicles/VehiclesModule.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/kit/vehicles/BicycleController.h"
#include "engine/kit/vehicles/CarController.h"
#include "engine/kit/vehicles/DriveInput.h"
#include "engine/kit/vehicles/MotorbikeController.h"
#include "engine/kit/vehicles/RiderInput.h"
#include "engine/kit/vehicles/VehicleSound.h"
#include "engine/kit/vehicles/VehicleWheels.h"
#include "engine/render/RenderModule.h"

namespace engine {

void InstallKitVehicles(World& world) {
    // This reference is held across both installs below, so the registry must stay where it is
    // while they run.
    ComponentRegistry& r = world.registry();
    r.Register<RiderInput>();
    r.Register<DriveInput>();
    r.Register<CarController>();
    r.Register<MotorbikeController>();
    r.Register<BicycleController>();
    InstallRender(world);  // the vehicles' models
    r.Register<VehicleWheels>();
    // VehicleSound holds references to AudioSource components, so audio is installed ahead of it.
    InstallAudio(world);  // the engine and tyre sounds
    r.Register<VehicleSound>();
}

}  // namespace engine
