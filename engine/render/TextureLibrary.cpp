/*
 * Turns texture names into decoded images and keeps them. Get answers from textures_, and on a
 * miss Load looks in encoded_, then takes a leading '#' as a colour, then reads a PNG under
 * SpritesDir. Add and AddEncoded each clear what the other recorded for a name, so it has one
 * origin; DropPixels relies on that to tell which pixels can be decoded again.
 */
#include "engine/render/TextureLibrary.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Sprites are small; anything bigger is not a sprite and is refused before reading it into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
constexpr int kSolidSize = 4;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Coordinates outside the image read as 0, transparent black. Inside it, rgba must hold width *
// height * 4 bytes, which is not checked here.
uint32_t Texture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return (uint32_t(rgba[i]) << 24) | (uint32_t(rgba[i + 1]) << 16) | (uint32_t(rgba[i + 2]) << 8) |
           uint32_t(rgba[i + 3]);
}

TextureLibrary::TextureLibrary(World& world, std::filesystem::path spritesDir)
    : world_(&world), spritesDir_(std::move(spritesDir)) {}

std::filesystem::path TextureLibrary::SpritesDir() const {
    if (!spritesDir_.empty()) return spritesDir_;
    return world_->scenes().assetsDir() / "sprites";
}

std::optional<uint32_t> TextureLibrary::ParseColorName(std::string_view name) {
    if (name.size() != 7 && name.size() != 9) return std::nullopt;
    if (name[0] != '#') return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        const int d = HexDigit(name[i]);
        if (d < 0) return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(d);
    }
    // Six digits mean opaque: "#ff8000" parses to 0xff8000 and becomes 0xff8000ff.
    if (name.size() == 7) value = (value << 8) | 0xFFu;
    return value;
}

// The pointer survives growth of the map, since each texture has its own allocation, but not an
// Add, AddEncoded or DropPixels that replaces or erases that name.
const Texture* TextureLibrary::Get(const TextureId& id) {
    if (id.empty()) return nullptr;
    auto it = textures_.find(id.name);
    if (it != textures_.end()) return it->second.get();
    Result<Texture> loaded = Load(id.name);
    if (!loaded) Log::Error("Texture '" + id.name + "': " + loaded.error());
    auto& slot = textures_[id.name];
    if (loaded) slot = std::make_unique<Texture>(std::move(loaded).value());
    return slot.get();
}

void TextureLibrary::Add(Texture texture) {
    // Copied first, because the texture and its name are moved away below.
    std::string key = texture.name;
    encoded_.erase(key);
    made_.insert(key);
    textures_[key] = std::make_unique<Texture>(std::move(texture));
}

void TextureLibrary::DropPixels(const std::string& name) {
    auto it = textures_.find(name);
    // A failed lookup stays remembered, so it is not reported again.
    if (it == textures_.end() || !it->second || made_.count(name)) return;
    textures_.erase(it);
}

void TextureLibrary::AddEncoded(std::string name, std::shared_ptr<const std::vector<uint8_t>> png) {
    // A picture shared by several models is added by each of them: what is already decoded stays.
    if (auto it = encoded_.find(name); it != encoded_.end() && it->second == png && png) return;
    textures_.erase(name);
    made_.erase(name);
    encoded_.insert_or_assign(std::move(name), std::move(png));
}

Result<Texture> TextureLibrary::Load(const std::string& name) const {
    // Checked before the name's form, so names added with PNG bytes may start with '#' or be no
    // plain sprite name.
    if (auto it = encoded_.find(name); it != encoded_.end()) {
        if (!it->second) return Fail("holds no picture");
        return DecodePng(*it->second, name);
    }
    if (name[0] == '#') {
        std::optional<uint32_t> rgba = ParseColorName(name);
        if (!rgba) return Fail("not a colour (expected #rrggbb or #rrggbbaa)");
        Texture t;
        t.name = name;
        t.width = t.height = kSolidSize;
        for (int i = 0; i < kSolidSize * kSolidSize; ++i) {
            // Shifts of 24, 16, 8 and 0 write red, green, blue, alpha: 0xff8000ff becomes ff 80 00
            // ff.
            for (int shift = 24; shift >= 0; shift -= 8)
                t.rgba.push_back(static_cast<uint8_t>(*rgba >> shift));
        }
        return t;
    }
    // Must come before the name is made part of a path.
    if (!IsPlainAssetName(name)) return Fail("not a plain sprite name");
    const std::filesystem::path file = SpritesDir() / (name + ".png");
    std::error_code ec;
    // With an error code, a missing file becomes a failed Result instead of an exception.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Fail("cannot read " + file.string() + " (" + ec.message() + ")");
    if (size > kMaxFileBytes) return Fail(file.string() + " is too large");
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end-of-file, and is caught
    // here.
    if (!in.good() && !in.eof()) return Fail("cannot read " + file.string());
    Result<Texture> t = DecodePng(bytes, name);
    if (!t) return Fail(file.string() + ": " + t.error());
    return t;
}

}  // namespace engine
