#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::gl {

/// Where DejaVu Sans is looked for, in order: $EC_FONT if set, then the usual system folders.
std::vector<std::filesystem::path> FontCandidates();

/// The first candidate that exists; empty with `error` naming every place tried when none does.
std::filesystem::path FindFont(std::string& error);

}  // namespace engine::gl
