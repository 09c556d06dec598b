#include "engine/platform/PlatformModule.h"

#include <string>

#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ClickCounter.h"

namespace engine {

void InstallPlatform(World& world) {
    world.registry().Register<ClickCounter>();
    // The system's URL handler, never a shell: the link is one argument, not a command line.
    Application::Of(world).SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Warning(std::string("cannot open link: ") + SDL_GetError());
        return false;
    });
}

}  // namespace engine
