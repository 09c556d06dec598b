#include "engine/platform/ExecutableDir.h"

#include <SDL2/SDL.h>

namespace engine::platform {

std::filesystem::path ExecutableDir() {
    // Needs no SDL_Init, so headless runs may ask too.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

}  // namespace engine::platform
