#include "engine/platform/ExecutableDir.h"

#include <system_error>

#include <SDL2/SDL.h>

namespace engine::platform {

std::filesystem::path ExecutableDir() {
    // The kernel's own link first: asking SDL would load it, and all beneath it, in a headless run too.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.has_parent_path()) return self.parent_path() / "";
    // Needs no SDL_Init, so headless runs may ask too.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

}  // namespace engine::platform
