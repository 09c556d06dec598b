#include "engine/render/gl/TextRenderer.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/gl/FontLocator.h"

namespace engine::gl {
namespace {

constexpr uint64_t kKeepFrames = 120;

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

TextTexture TextRenderer::Get(const std::string& text, const TextStyle& style, int wrapWidth) {
    if (text.empty()) return {};
    const auto key = std::make_tuple(style, std::max(wrapWidth, 0), text);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Entry entry;
        TTF_Font* font = Font(style);
        SDL_Surface* surface = nullptr;
        const SDL_Color white{255, 255, 255, 255};
        if (font) {
            // The outline grows every line by its width on both sides; wrap it where the plain text wraps.
            const int wrap = wrapWidth > 0 ? wrapWidth + 2 * std::max(style.outline, 0) : 0;
            surface = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                static_cast<Uint32>(wrap))
                               : TTF_RenderUTF8_Blended(font, text.c_str(), white);
        }
        SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba) {
            // Rows may be padded: copy them tight for the upload.
            std::vector<uint8_t> tight(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y) {
                const auto* src =
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
                std::copy_n(src, static_cast<size_t>(rgba->w) * 4,
                            tight.data() + static_cast<size_t>(y) * rgba->w * 4);
            }
            SDL_UnlockSurface(rgba);
            entry.texture = UploadRgba(rgba->w, rgba->h, tight.data());
            entry.width = rgba->w;
            entry.height = rgba->h;
        } else {
            Log::Warning(std::string("text: cannot render '") + text + "': " + TTF_GetError());
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(surface);
        it = cache_.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return {it->second.texture.id(), it->second.width, it->second.height};
}

void TextRenderer::EndFrame() {
    ++frame_;
    std::erase_if(cache_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

}  // namespace engine::gl
