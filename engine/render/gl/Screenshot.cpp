/*
 * Reads the bound framebuffer back into memory and writes such pixels out as a PNG. Both functions
 * share one layout: four bytes per pixel, rows packed without padding, top row first.
 */
#include "engine/render/gl/Screenshot.h"

#include <cstring>

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::gl {

std::vector<uint8_t> ReadFramebuffer(int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom-up; files go top-down.
    std::vector<uint8_t> line(row);
    // Swaps rows from the ends inwards. With height 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    // The window is opaque whatever alpha the drawing left behind.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

Result<> WritePng(const std::filesystem::path& path, int width, int height,
                  const std::vector<uint8_t>& rgba) {
    // The encoder is given only a pointer and a stride, so a buffer of the wrong size has to be
    // turned away here.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return Fail("screenshot: no image to write");
    }
    // A mistyped folder is reported, not made: nothing is written outside folders that exist.
    std::error_code ec;
    // A bare file name has no parent and skips the check. The error_code overload returns false
    // instead of throwing, so a folder that cannot be queried is reported as absent too.
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec)) {
        return Fail("screenshot: the folder " + path.parent_path().string() +
                    " does not exist; nothing written");
    }
    if (!stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        return Fail("screenshot: cannot write " + path.string());
    }
    return {};
}

}  // namespace engine::gl
