/*
 * Builds an ordered list of font paths and picks the first that is a regular file. The disk is
 * checked on each call; no result is kept.
 */
#include "engine/render/gl/FontLocator.h"

#include <cstdlib>

namespace engine::gl {

std::vector<std::filesystem::path> FontCandidates() {
    std::vector<std::filesystem::path> out;
    // An empty variable counts as unset. The system folders still follow, as a fallback when its
    // path is no file.
    if (const char* env = std::getenv("EC_FONT"); env && *env) out.emplace_back(env);
    for (const char* p :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/DejaVuSans.ttf"}) {
        out.emplace_back(p);
    }
    return out;
}

Result<std::filesystem::path> FindFont() {
    const auto candidates = FontCandidates();
    std::string tried;
    for (const auto& p : candidates) {
        std::error_code ec;
        // An error while checking a path counts as not found, so the search goes on.
        if (std::filesystem::is_regular_file(p, ec)) return p;
        tried += (tried.empty() ? "" : ", ") + p.string();
    }
    return Fail("no font found: install fonts-dejavu-core or set EC_FONT to a .ttf file (tried " + tried +
                ")");
}

}  // namespace engine::gl
