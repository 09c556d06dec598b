#include "engine/kit/KitModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/kit/tween/TweenMover.h"

namespace engine {

void InstallKit(World& world) {
    ComponentRegistry& r = world.registry();
    // Registered so log lines and lookups can name it; scenes do not place it themselves.
    if (!r.Find("TweenMover")) r.Register<tween::TweenMover>("TweenMover");
}

}  // namespace engine
