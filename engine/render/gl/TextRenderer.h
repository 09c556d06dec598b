#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
/// once unused for a few frames, so a counter that changes every frame does not pile up textures; a
/// dropped one's entry (with the storage of its key) is kept for the next new string, so a changing
/// text is laid out again without the heap.
class TextRenderer {
public:
    /// With the font FindFont() finds, or the one given; fails when it cannot be found or opened.
    static Result<std::unique_ptr<TextRenderer>> Create();
    static Result<std::unique_ptr<TextRenderer>> Create(const std::filesystem::path& font);
    ~TextRenderer();

    /// Texture for `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line). Empty text
    /// gives a zero-sized result.
    TextTexture Get(std::string_view text, int pixelSize, int wrapWidth = 0) {
        return Get(text, TextStyle{pixelSize, false, 0}, wrapWidth);
    }
    /// The same in a style. An outlined texture is 2 * outline larger than the plain one and lines up
    /// with it when drawn `outline` pixels further left and down.
    TextTexture Get(std::string_view text, const TextStyle& style, int wrapWidth = 0);
    /// The size of `text` on one line in a style, from the font's metrics alone: nothing is rendered
    /// until Get asks for the texture. Kept and dropped as textures are.
    TextTexture Measure(std::string_view text, const TextStyle& style);
    /// Ages the cache; textures not used for a while go.
    void EndFrame();
    size_t cachedCount() const { return cache_.size(); }

private:
    TextRenderer() = default;
    TTF_Font* Font(const TextStyle& style);

    /// What a texture is of; looked up by a view of the string, so a lookup copies nothing.
    template <class String>
    struct Key {
        TextStyle style;
        int wrap = 0;
        String text;
    };
    struct KeyHash {
        using is_transparent = void;
        template <class String>
        size_t operator()(const Key<String>& k) const {
            const size_t h = std::hash<std::string_view>{}(k.text);
            const auto mix = [](size_t a, size_t b) {
                return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
            };
            return mix(mix(mix(h, static_cast<size_t>(k.style.pixelSize)),
                           static_cast<size_t>(k.style.outline) * 2 + k.style.bold),
                       static_cast<size_t>(k.wrap));
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const Key<A>& a, const Key<B>& b) const {
            return a.style == b.style && a.wrap == b.wrap &&
                   std::string_view(a.text) == std::string_view(b.text);
        }
    };
    struct Entry {
        GlTexture texture;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
        bool rendered = false;  ///< false: only measured so far
    };
    using Cache = std::unordered_map<Key<std::string>, Entry, KeyHash, KeyEqual>;

    /// Renders the text of `key` (or only measures it) into a new entry, or into a dropped one's.
    Cache::iterator Add(const Key<std::string_view>& key, bool render);
    void Render(const Key<std::string>& key, Entry& entry);
    void MeasureInto(const Key<std::string>& key, Entry& entry);
    /// Adds `count` entries to the spares, with room for a key of `length` characters.
    void MakeSpares(int count, size_t length);

    std::filesystem::path fontPath_;
    std::filesystem::path boldPath_;  ///< empty: bold is drawn from the regular face
    std::map<TextStyle, TTF_Font*> fonts_;
    Cache cache_;
    std::vector<Cache::node_type> spare_;  ///< dropped entries, kept for new strings
    std::vector<uint8_t> pixels_;          ///< the rows of the last rendered string, packed for the upload
    uint64_t frame_ = 0;
};

}  // namespace engine::gl
