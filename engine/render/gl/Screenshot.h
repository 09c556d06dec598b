#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine::gl {

/// The current framebuffer's colour as RGBA rows, top row first (as an image file wants them).
std::vector<uint8_t> ReadFramebuffer(int width, int height);

/// Writes RGBA rows (top first) as a PNG.
Result<> WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine::gl
