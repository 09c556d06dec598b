/*
 * Uploads RGBA pixels into 2D textures, the returning overload through the other. Both need a
 * current GL context and leave the texture bound.
 */
#include "engine/render/gl/GlObject.h"

namespace engine::gl {

GlTexture UploadRgba(int width, int height, const void* pixels) {
    GlTexture tex;
    UploadRgba(tex, width, height, pixels);
    return tex;
}

void UploadRgba(GlTexture& tex, int width, int height, const void* pixels) {
    if (!tex) tex = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, tex.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, without which
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine::gl
