#pragma once

namespace engine {

class World;

/// Registers the vehicle kit's component types: the input records and the car, motorbike and
/// bicycle controllers.
void InstallKitVehicles(World& world);

}  // namespace engine
