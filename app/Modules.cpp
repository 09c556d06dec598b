#include "app/Modules.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"

namespace app {

bool InstallModules(engine::World& world, const Options& options) {
    world.screen() = {options.width, options.height};
    world.AddSubsystem<engine::Input>();
    engine::InstallRender(world);
    engine::InstallUi(world);
    engine::InstallPhysics(world);
    return true;
}

}  // namespace app
