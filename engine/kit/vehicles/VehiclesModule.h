#pragma once

namespace engine {

class World;

/// Registers the vehicle kit's component types: the input records, the car, motorbike and bicycle
/// controllers, the wheels and the sounds; with the render and audio modules their prefabs need.
void InstallKitVehicles(World& world);

}  // namespace engine
