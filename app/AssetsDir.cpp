/*
 * Picks the assets folder from three sources in order and accepts it only if it exists as a
 * directory, keeping note of the source for the error text.
 */
#include "app/AssetsDir.h"

#include <system_error>

namespace app {

std::filesystem::path AssetsBesideBinary(const std::filesystem::path& executableDir) {
    // Folds ".." by text alone: the disk is not read and symbolic links are not resolved.
    return (executableDir / EC_ASSETS_FROM_BINARY).lexically_normal();
}

engine::Result<std::filesystem::path> FindAssetsDir(const std::string& flag, const char* env,
                                                    const std::filesystem::path& executableDir) {
    std::filesystem::path dir;
    std::string from;
    if (!flag.empty()) {
        // The first source that is set wins outright; a wrong folder there is an error, with no
        // fall back to the next.
        dir = flag;
        from = "given with --assets";
    } else if (env && *env) {
        dir = env;
        from = "from $EC_ASSETS";
    } else if (!executableDir.empty()) {
        dir = AssetsBesideBinary(executableDir);
        from = "beside the game's binary";
    } else {
        return engine::Fail("cannot tell where the game's binary lies to find its assets; pass --assets DIR");
    }
    std::error_code ec;
    // With the error_code overload a path that cannot be examined gives false instead of throwing,
    // so it ends in the same message.
    if (!std::filesystem::is_directory(dir, ec)) {
        return engine::Fail("no assets folder at '" + dir.string() + "' (" + from +
                            "); pass --assets DIR or set EC_ASSETS");
    }
    return dir;
}

}  // namespace app
