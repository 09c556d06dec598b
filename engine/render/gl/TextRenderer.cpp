#include "engine/render/gl/TextRenderer.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/gl/FontLocator.h"

namespace engine::gl {
namespace {

constexpr uint64_t kKeepFrames = 120;
// Room made at once for dropped entries, so keeping them does not grow the list while a game plays.
constexpr size_t kSpareRoom = 512;
// Spares made at start, for the first texts that change, with room for a line of text each.
constexpr int kFirstSpares = 16;
constexpr size_t kSpareLength = 48;

}  // namespace

Result<std::unique_ptr<TextRenderer>> TextRenderer::Create() {
    const Result<std::filesystem::path> font = FindFont();
    if (!font) return Fail(font.error());
    return Create(*font);
}

Result<std::unique_ptr<TextRenderer>> TextRenderer::Create(const std::filesystem::path& font) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        return Fail(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    std::unique_ptr<TextRenderer> r(new TextRenderer());
    r->spare_.reserve(kSpareRoom);
    r->MakeSpares(kFirstSpares, kSpareLength);
    r->fontPath_ = font;
    std::filesystem::path bold = font;
    bold.replace_filename(font.stem().string() + "-Bold" + font.extension().string());
    std::error_code ec;
    if (std::filesystem::is_regular_file(bold, ec)) r->boldPath_ = bold;
    if (!r->Font(TextStyle{})) return Fail("text: cannot open font " + font.string() + ": " + TTF_GetError());
    return r;
}

TextRenderer::~TextRenderer() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* TextRenderer::Font(const TextStyle& wanted) {
    TextStyle style = wanted;
    style.pixelSize = std::clamp(style.pixelSize, 4, 512);
    style.outline = std::clamp(style.outline, 0, 32);
    auto it = fonts_.find(style);
    if (it != fonts_.end()) return it->second;
    // One font object per style: changing the outline of an open font would drop its glyph cache.
    const std::filesystem::path& path = style.bold && !boldPath_.empty() ? boldPath_ : fontPath_;
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), style.pixelSize);
    if (!font) return nullptr;
    if (style.bold && boldPath_.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (style.outline > 0) TTF_SetFontOutline(font, style.outline);
    fonts_.emplace(style, font);
    return font;
}

TextTexture TextRenderer::Get(std::string_view text, const TextStyle& style, int wrapWidth) {
    if (text.empty()) return {};
    const Key<std::string_view> key{style, std::max(wrapWidth, 0), text};
    auto it = cache_.find(key);
    if (it == cache_.end())
        it = Add(key, true);
    else if (!it->second.rendered)
        Render(it->first, it->second);
    it->second.lastUsed = frame_;
    return {it->second.texture.id(), it->second.width, it->second.height};
}

TextTexture TextRenderer::Measure(std::string_view text, const TextStyle& style) {
    if (text.empty()) return {};
    const Key<std::string_view> key{style, 0, text};
    auto it = cache_.find(key);
    if (it == cache_.end()) it = Add(key, false);
    it->second.lastUsed = frame_;
    return {0, it->second.width, it->second.height};
}

TextRenderer::Cache::iterator TextRenderer::Add(const Key<std::string_view>& key, bool render) {
    // Spares run out when new strings come a little before old ones go: more than needed are made
    // each time, so the turnover of texts that change soon always finds one.
    if (spare_.empty()) MakeSpares(kFirstSpares, std::max(key.text.size(), kSpareLength));
    // The smallest key storage the text fits in, else the largest there is.
    size_t pick = 0;
    for (size_t i = 1; i < spare_.size(); ++i) {
        const size_t have = spare_[i].key().text.capacity(), best = spare_[pick].key().text.capacity();
        const bool fits = have >= key.text.size(), bestFits = best >= key.text.size();
        if (fits ? (!bestFits || have < best) : (!bestFits && have > best)) pick = i;
    }
    Cache::node_type node = std::move(spare_[pick]);
    spare_[pick] = std::move(spare_.back());
    spare_.pop_back();
    node.key().style = key.style;
    node.key().wrap = key.wrap;
    node.key().text.assign(key.text);
    if (render)
        Render(node.key(), node.mapped());
    else
        MeasureInto(node.key(), node.mapped());
    return cache_.insert(std::move(node)).position;
}

void TextRenderer::MakeSpares(int count, size_t length) {
    for (int i = 0; i < count; ++i) {
        Cache made;
        made.emplace(Key<std::string>{TextStyle{}, i, std::string(length, ' ')}, Entry{});
        spare_.push_back(made.extract(made.begin()));
    }
}

void TextRenderer::MeasureInto(const Key<std::string>& key, Entry& entry) {
    entry.texture.Reset();
    entry.rendered = false;
    entry.width = entry.height = 0;
    TTF_Font* font = Font(key.style);
    int w = 0, h = 0;
    if (font && TTF_SizeUTF8(font, key.text.c_str(), &w, &h) == 0) {
        entry.width = w;
        entry.height = h;
    }
}

void TextRenderer::Render(const Key<std::string>& key, Entry& entry) {
    const TextStyle& style = key.style;
    entry.rendered = true;
    entry.width = entry.height = 0;
    TTF_Font* font = Font(style);
    SDL_Surface* surface = nullptr;
    const SDL_Color white{255, 255, 255, 255};
    if (font) {
        // The outline grows every line by its width on both sides; wrap it where the plain text wraps.
        const int wrap = key.wrap > 0 ? key.wrap + 2 * std::max(style.outline, 0) : 0;
        surface = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white,
                                                            static_cast<Uint32>(wrap))
                           : TTF_RenderUTF8_Blended(font, key.text.c_str(), white);
    }
    bool converted = false;
    if (surface) {
        // Rows may be padded: they are packed tight for the upload, into storage kept for the next one.
        pixels_.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
        SDL_LockSurface(surface);
        converted =
            SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                              surface->pitch, SDL_PIXELFORMAT_RGBA32, pixels_.data(), surface->w * 4) == 0;
        SDL_UnlockSurface(surface);
    }
    if (converted) {
        UploadRgba(entry.texture, surface->w, surface->h, pixels_.data());
        entry.width = surface->w;
        entry.height = surface->h;
    } else {
        entry.texture.Reset();
        Log::Warning("text: cannot render '" + key.text + "': " + TTF_GetError());
    }
    SDL_FreeSurface(surface);
}

void TextRenderer::EndFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        const auto next = std::next(it);
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            // The texture goes now; the entry stays for a new string. There are never more of them
            // than the cache once held at a time.
            Cache::node_type dropped = cache_.extract(it);
            dropped.mapped().texture.Reset();
            spare_.push_back(std::move(dropped));
        }
        it = next;
    }
}

}  // namespace engine::gl
