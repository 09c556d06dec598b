#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A decoded image: 8-bit RGBA rows, top row first (as PNG stores them); the renderer uploads it.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    /// Pixel at (x, y) from the top-left, as 0xRRGGBBAA.
    uint32_t Pixel(int x, int y) const;
};

}  // namespace engine
