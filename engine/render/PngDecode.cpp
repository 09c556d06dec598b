// The PNG decoder is compiled static into this one file, so no other module's copy of it can clash.
#include <cstring>

#include "engine/render/TextureLibrary.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Bounds a hostile or damaged file's claimed size before any allocation.
#define STBI_MAX_DIMENSIONS 8192
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

Result<Texture> TextureLibrary::DecodePng(const std::vector<uint8_t>& bytes, std::string name) {
    if (bytes.empty()) return Fail("empty file");
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return Fail(stbi_failure_reason() ? stbi_failure_reason() : "cannot decode");
    Texture t;
    t.name = std::move(name);
    t.width = w;
    t.height = h;
    t.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::memcpy(t.rgba.data(), pixels, t.rgba.size());
    stbi_image_free(pixels);
    return t;
}

}  // namespace engine
