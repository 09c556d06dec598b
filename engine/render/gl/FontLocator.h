#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine::gl {

/// Where DejaVu Sans is looked for, in order: $EC_FONT if set, then the usual system folders.
std::vector<std::filesystem::path> FontCandidates();

/// The first candidate that exists; when none does, the failure names every place tried.
Result<std::filesystem::path> FindFont();

}  // namespace engine::gl
