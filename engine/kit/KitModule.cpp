#include "engine/kit/KitModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/kit/ads/AdsModule.h"
#include "engine/kit/character/CharacterModule.h"
#include "engine/kit/tween/TweenMover.h"
#include "engine/kit/vehicles/VehiclesModule.h"

namespace engine {

void InstallKit(World& world) {
    ComponentRegistry& r = world.registry();
    // Registered so log lines and lookups can name it; scenes do not place it themselves.
    r.Register<tween::TweenMover>();
    InstallKitVehicles(world);
    InstallKitCharacter(world);  // with the joystick
    // Default settings; the application configures the SDK from its settings file.
    InstallAds(world);
}

}  // namespace engine
