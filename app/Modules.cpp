/*
 * Fills a fresh world with what a run needs: the screen size and drawing flag first, then the
 * input subsystem, the engine modules, and the game module after them all. Only the options for
 * size, headless and profile are used here.
 */
#include "app/Modules.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/kit/KitModule.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/PlatformModule.h"
#include "engine/render/RenderModule.h"
#include "engine/store/ProfileStore.h"
#include "engine/store/StoreModule.h"
#include "engine/tap/TapModule.h"
#include "engine/ui/UiModule.h"
#include "game/GameModule.h"

namespace app {

bool InstallModules(engine::World& world, const Options& options) {
    // Set ahead of the installs, so the size and the drawing flag are already in place when the
    // modules are added.
    world.screen() = {options.width, options.height};
    world.SetDrawn(!options.headless);
    world.AddSubsystem<engine::Input>();
    engine::InstallRender(world);
    engine::InstallUi(world);
    engine::InstallAudio(world);
    engine::InstallAnim(world);
    engine::InstallPhysics(world);
    engine::InstallTap(world);
    engine::InstallKit(world);
    engine::InstallNav(world);
    engine::Application::Of(world);
    // The parser refuses an empty --profile, so an empty path here means the option was not given
    // and the store's default applies.
    engine::InstallStore(world, options.profile.empty() ? engine::ProfileStore::DefaultPath()
                                                        : std::filesystem::path(options.profile));
    engine::InstallPlatform(world);
    game::InstallGame(world);
    return true;
}

}  // namespace app
