#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace app {

/// Where an installed game keeps its assets, seen from the folder of its binary.
std::filesystem::path AssetsBesideBinary(const std::filesystem::path& executableDir);

/// The assets folder: `--assets DIR` first, then `$EC_ASSETS`, then the folder installed beside the
/// game's binary (`<bin>/../share/errandcity`; the build tree is laid out the same way). An error names
/// the folder tried, where that choice came from and how to choose another.
engine::Result<std::filesystem::path> FindAssetsDir(const std::string& flag, const char* env,
                                                    const std::filesystem::path& executableDir);

}  // namespace app
