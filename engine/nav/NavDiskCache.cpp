/*
 * Saves baked meshes as binary files and reads them back, refusing bytes that do not fit the
 * expected layout. Store writes a magic, a format number, the mesh fields and the tiles, then a
 * checksum over all of that; Load tests the magic and the checksum first and then takes the same
 * fields in the same order through Reader. The two field lists must therefore change together,
 * along with the format number. A missing file is a success holding null, so the caller can tell
 * it from a damaged one.
 */
#include "engine/nav/NavDiskCache.h"

#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/CacheFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'E', 'C', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kFormat = 1;
// Detour refuses larger layouts anyway; a count beyond these is damage, not a mesh.
constexpr int64_t kMaxTiles = 1 << 22;
constexpr uint64_t kMaxTileBytes = 64u << 20;
// Meshes of scenes as they were a few edits ago are of no more use.
constexpr size_t kFilesKept = 8;

uint64_t Checksum(const unsigned char* data, size_t size) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// Takes values one after another from bytes it does not own, so the mapped file must outlive it.
// at_ never passes size_, so size_ - at_ cannot wrap; testing at_ + count instead could overflow
// on a huge count read from the file.
class Reader {
public:
    Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    template <class T>
    bool Get(T& value) {
        if (size_ - at_ < sizeof(T)) return false;
        std::memcpy(&value, data_ + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    // Chosen over the template for a glm::vec3. When it returns false, some components may already
    // be overwritten.
    bool Get(glm::vec3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
    // The length is tested before the copy, so a wrong count fails here instead of causing a large
    // allocation.
    bool GetBytes(std::vector<unsigned char>& out, size_t count) {
        if (size_ - at_ < count) return false;
        out.assign(data_ + at_, data_ + at_ + count);
        at_ += count;
        return true;
    }
    bool done() const { return at_ == size_; }

private:
    const unsigned char* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

fs::path NavDiskCache::DefaultDir() {
    return cache::UserDir() / "navmesh";
}

// The prefix and suffix must stay the same as those Store passes to KeepNewest, which picks files
// by them.
fs::path NavDiskCache::FileFor(uint64_t key) const {
    return dir_ / ("navmesh-" + cache::Hex(key) + ".bin");
}

Result<std::shared_ptr<const NavMeshData>> NavDiskCache::Load(uint64_t key) const {
    const fs::path file = FileFor(key);
    const auto damaged = [&](const char* what) {
        return Fail("navigation cache file '" + file.string() + "' is damaged (" + what + ")");
    };
    const Result<std::optional<cache::MappedFile>> read = cache::MappedFile::Open(file);
    if (!read) return damaged("unreadable");
    if (!*read) return std::shared_ptr<const NavMeshData>();
    const cache::MappedFile& bytes = **read;
    if (bytes.size() < sizeof(kMagic) + sizeof(uint64_t) ||
        std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
        return damaged("not a navigation mesh");
    // Everything before the final eight bytes, magic included. The size test above keeps this
    // subtraction, and the one for the Reader, from going below zero.
    const size_t body = bytes.size() - sizeof(uint64_t);
    uint64_t sum = 0;
    std::memcpy(&sum, bytes.data() + body, sizeof(sum));
    if (sum != Checksum(bytes.data(), body)) return damaged("checksum mismatch");

    Reader r(bytes.data() + sizeof(kMagic), body - sizeof(kMagic));
    auto mesh = std::make_shared<NavMeshData>();
    uint32_t format = 0, tileCount = 0;
    if (!r.Get(format) || format != kFormat) return damaged("another format");
    // The key is stored inside as well as in the name, so a file renamed to another key's name is
    // refused.
    if (!r.Get(mesh->key) || mesh->key != key) return damaged("another key");
    if (!r.Get(mesh->origin) || !r.Get(mesh->tileWidth) || !r.Get(mesh->tilesX) || !r.Get(mesh->tilesZ) ||
        !r.Get(mesh->maxPolysPerTile) || !r.Get(mesh->boundsMin) || !r.Get(mesh->boundsMax) ||
        !r.Get(tileCount))
        return damaged("cut short");
    // The product is taken in 64 bits because 65536 x 65536 would not fit in 32. Bounding
    // tileCount here also limits the resize below.
    if (mesh->tilesX < 1 || mesh->tilesZ < 1 ||
        static_cast<int64_t>(mesh->tilesX) * mesh->tilesZ > kMaxTiles || tileCount > kMaxTiles)
        return damaged("impossible layout");
    mesh->tiles.resize(tileCount);
    for (NavMeshData::Tile& t : mesh->tiles) {
        uint64_t size = 0;
        if (!r.Get(t.x) || !r.Get(t.z) || !r.Get(size)) return damaged("cut short");
        if (t.x < 0 || t.x >= mesh->tilesX || t.z < 0 || t.z >= mesh->tilesZ || size == 0 ||
            size > kMaxTileBytes)
            return damaged("impossible tile");
        if (!r.GetBytes(t.data, static_cast<size_t>(size))) return damaged("cut short");
    }
    // Bytes left over mean the tile count and the contents disagree.
    if (!r.done()) return damaged("trailing bytes");
    return std::shared_ptr<const NavMeshData>(std::move(mesh));
}

Result<> NavDiskCache::Store(const NavMeshData& mesh) const {
    cache::Writer w;
    w.PutBytes(kMagic, sizeof(kMagic));
    w.Put(kFormat);
    w.Put(mesh.key);
    w.Put(mesh.origin);
    w.Put(mesh.tileWidth);
    w.Put(mesh.tilesX);
    w.Put(mesh.tilesZ);
    w.Put(mesh.maxPolysPerTile);
    w.Put(mesh.boundsMin);
    w.Put(mesh.boundsMax);
    w.Put(static_cast<uint32_t>(mesh.tiles.size()));
    for (const NavMeshData::Tile& t : mesh.tiles) {
        w.Put(t.x);
        w.Put(t.z);
        w.Put(static_cast<uint64_t>(t.data.size()));
        w.PutBytes(t.data.data(), t.data.size());
    }
    // The sum is computed before Put appends it, so it covers exactly the bytes that Load calls
    // the body.
    w.Put(Checksum(w.bytes().data(), w.bytes().size()));

    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return Fail("cannot make the navigation cache folder '" + dir_.string() + "': " + ec.message());
    if (Result<> written = cache::WriteWhole(FileFor(mesh.key), w.bytes()); !written)
        return Fail("navigation cache file not written: " + written.error());
    cache::KeepNewest(dir_, "navmesh-", ".bin", kFilesKept);
    return {};
}

}  // namespace engine
