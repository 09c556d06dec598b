#pragma once

#include <filesystem>

#include "engine/core/JsonFwd.h"
#include "engine/core/Result.h"

namespace engine {

/// Reads a JSON file. A file that cannot be opened is named; a syntax error names the file, the line and
/// the column.
Result<Json> ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
