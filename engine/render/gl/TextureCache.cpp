#include "engine/render/gl/TextureCache.h"

#include "engine/core/Log.h"

namespace engine::gl {

TextureCache::TextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = UploadRgba(1, 1, white);
}

GLuint TextureCache::Get(const TextureId& id) {
    if (id.empty()) return white_.id();
    auto it = textures_.find(id.name);
    if (it == textures_.end()) {
        RgbaPixels image;
        GlTexture tex;
        if (source_ && source_(id.name, image) && image.width > 0 && image.height > 0 &&
            image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
            tex = UploadRgba(image.width, image.height, image.pixels.data());
            // Sprites are drawn at many sizes (an icon from a phone's full HD down to a small window):
            // mipmaps keep them smooth when drawn smaller than they are.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        } else {
            Log::Warning("Renderer: no texture named '" + id.name + "', drawing it plain");
        }
        it = textures_.emplace(id.name, std::move(tex)).first;
    }
    return it->second ? it->second.id() : white_.id();
}

}  // namespace engine::gl
