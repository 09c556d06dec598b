#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetId.h"
#include "engine/render/gl/GlObject.h"

namespace engine::gl {

/// Decoded RGBA8 pixels, rows bottom to top.
struct RgbaPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// GL textures by asset id, uploaded on first use. An empty or unknown id gives plain white, so an
/// untextured material shows its colour; an unknown one is logged once.
class TextureCache {
public:
    /// Finds the pixels of a texture by name; false when there is no such texture.
    using Source = std::function<bool(const std::string& name, RgbaPixels& out)>;

    TextureCache();
    void SetSource(Source source) { source_ = std::move(source); }
    GLuint Get(const TextureId& id);
    /// The same; null gives white too.
    GLuint Get(const TextureId* id) { return id ? Get(*id) : white(); }
    GLuint white() const { return white_.id(); }

private:
    Source source_;
    GlTexture white_;
    std::unordered_map<std::string, GlTexture> textures_;
};

}  // namespace engine::gl
