#include "app/Modules.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/RenderModule.h"

namespace app {

bool InstallModules(engine::World& world, const Options& options) {
    world.screen() = {options.width, options.height};
    world.AddSubsystem<engine::Input>();
    engine::InstallRender(world);
    return true;
}

}  // namespace app
