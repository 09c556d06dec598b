#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/AssetId.h"
#include "engine/core/Result.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Texture.h"

namespace engine {

/// Textures by TextureId, decoded on first use and kept. A name "#rrggbb" (or "#rrggbbaa") is a
/// generated solid-colour texture; any other name is the PNG assets/sprites/<name>.png. A texture that
/// cannot be read is reported once and then reads as missing (null).
class TextureLibrary : public Subsystem {
public:
    /// Sprites are looked for in `spritesDir`; empty means <the world's assets folder>/sprites at the time
    /// of the first lookup.
    explicit TextureLibrary(World& world, std::filesystem::path spritesDir = {});

    const Texture* Get(const TextureId& id);
    const Texture* Get(std::string_view name) { return Get(TextureId{std::string(name)}); }
    /// Adds or replaces a texture made in code.
    void Add(Texture texture);
    /// Adds or replaces a texture held as PNG bytes, decoded on its first lookup (a model's pictures: a
    /// world that draws nothing never decodes them).
    void AddEncoded(std::string name, std::shared_ptr<const std::vector<uint8_t>> png);
    /// Lets go of the decoded pixels of a texture that can be made again from where it came from (a
    /// sprite file, a colour name, PNG bytes), once the renderer holds its own copy; the next lookup
    /// decodes it again. A texture made in code is kept.
    void DropPixels(const std::string& name);

    std::filesystem::path SpritesDir() const;
    void SetSpritesDir(std::filesystem::path dir) { spritesDir_ = std::move(dir); }

    /// Parses "#rrggbb" / "#rrggbbaa"; nullopt for anything else.
    static std::optional<uint32_t> ParseColorName(std::string_view name);
    /// Decodes PNG bytes.
    static Result<Texture> DecodePng(const std::vector<uint8_t>& bytes, std::string name);

private:
    Result<Texture> Load(const std::string& name) const;

    World* world_;
    std::filesystem::path spritesDir_;
    // A failed lookup is cached as nullptr so it is logged once, not every frame.
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<uint8_t>>> encoded_;
    std::unordered_set<std::string> made_;  // added in code: nowhere to read them again from
};

}  // namespace engine
