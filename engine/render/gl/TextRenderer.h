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

/// Text through SDL2_ttf, one font file at any pixel size. Rendered strings are cached and dropped
/// once unused for a few frames, so a counter that changes every frame does not pile up textures.
class TextRenderer {
public:
    /// With the font FindFont() finds, or the one given; fails when it cannot be found or opened.
    static Result<std::unique_ptr<TextRenderer>> Create();
    static Result<std::unique_ptr<TextRenderer>> Create(const std::filesystem::path& font);
    ~TextRenderer();

    /// Texture for `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line). Empty text
    /// gives a zero-sized result.
    TextTexture Get(const std::string& text, int pixelSize, int wrapWidth = 0);
    /// Ages the cache; textures not used for a while go.
    void EndFrame();
    size_t cachedCount() const { return cache_.size(); }

private:
    TextRenderer() = default;
    TTF_Font* Font(int pixelSize);

    struct Entry {
        GlTexture texture;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    std::filesystem::path fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<int, int, std::string>, Entry> cache_;
    uint64_t frame_ = 0;
};

}  // namespace engine::gl
