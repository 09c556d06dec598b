#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/JsonFwd.h"
#include "engine/core/Result.h"

namespace engine {

/// The deepest nesting of arrays and objects a JSON file of the game may have. Deeper data is refused
/// while it is read, so nothing that walks a document later can run out of stack.
inline constexpr int kMaxJsonDepth = 256;
/// The largest JSON file read.
inline constexpr std::uintmax_t kMaxJsonFileBytes = 64u << 20;

/// Reads a JSON file: scenes, prefabs, the build list, settings. Whatever is wrong (no such file, a
/// folder, too large, bad syntax, a number out of range, too deep) comes back as one message naming the
/// file, the JSON path and the problem, with the line and column.
Result<Json> ReadJsonFile(const std::filesystem::path& file);

/// Parses JSON text the same way; `label` stands for the file name in the message.
Result<Json> ParseJson(std::string_view text, const std::string& label);

/// Appends one key or index to a JSON pointer ("/objects/0/name"), escaping '~' and '/'.
void AppendJsonPointerToken(std::string& path, std::string_view key);

}  // namespace engine
