#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Result.h"
#include "engine/render/gl/GlObject.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::gl {

/// A line (or wrapped block) of text rendered white into a texture; the draw tints it.
struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

/// How a string is drawn: size in pixels, the bold face, and an outline (the glyphs grown by that many
/// pixels on every side, for drawing behind the plain glyphs).
struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    int outline = 0;
    auto operator<=>(const TextStyle&) const = default;
};

/// Text through SDL2_ttf, one font family at any pixel size: the regular face and, when it sits beside
/// it, the bold one (else bold is made from the regular face). Rendered strings are cached and dropped
/// once unused for a few frames, so a counter that changes every frame does not pile up textures.
class TextRenderer {
public:
    /// With the font FindFont() finds, or the one given; fails when it cannot be found or opened.
    static Result<std::unique_ptr<TextRenderer>> Create();
    static Result<std::unique_ptr<TextRenderer>> Create(const std::filesystem::path& font);
    ~TextRenderer();

    /// Texture for `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line). Empty text
    /// gives a zero-sized result.
    TextTexture Get(const std::string& text, int pixelSize, int wrapWidth = 0) {
        return Get(text, TextStyle{pixelSize, false, 0}, wrapWidth);
    }
    /// The same in a style. An outlined texture is 2 * outline larger than the plain one and lines up
    /// with it when drawn `outline` pixels further left and down.
    TextTexture Get(const std::string& text, const TextStyle& style, int wrapWidth = 0);
    /// Ages the cache; textures not used for a while go.
    void EndFrame();
    size_t cachedCount() const { return cache_.size(); }

private:
    TextRenderer() = default;
    TTF_Font* Font(const TextStyle& style);

    struct Entry {
        GlTexture texture;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    std::filesystem::path fontPath_;
    std::filesystem::path boldPath_;  ///< empty: bold is drawn from the regular face
    std::map<TextStyle, TTF_Font*> fonts_;
    std::map<std::tuple<TextStyle, int, std::string>, Entry> cache_;
    uint64_t frame_ = 0;
};

}  // namespace engine::gl
