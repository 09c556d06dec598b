/*
 * Writes a Model field by field into a cache record and reads it back. Store puts the normalised
 * path of the .glb and its content hash first, then the model; Load compares those two and parses
 * the model only when both match. Put and Get mirror each other: the order of their calls is the
 * file's layout, so a change to one needs the same change to the other. What Get has parsed passes
 * through Consistent before Load hands it out.
 */
#include "engine/render/ModelFile.h"

#include <cstring>
#include <type_traits>

#include "engine/core/CacheFile.h"

namespace engine {
namespace {

// The format is raised whenever Model, or what this file keeps of it, changes.
constexpr cache::RecordKind kKind{{'E', 'C', 'M', 'O', 'D', 'E', 'L', 'S'}, 1, "model cache file"};
// Far beyond any model of the game; a count beyond it is damage.
constexpr uint32_t kMaxCount = 1u << 24;

// Vertices are written and read back as raw bytes, which would be wrong for a member that owns
// memory.
static_assert(std::is_trivially_copyable_v<MeshVertex>);

// Arrays lie at this alignment in the file, so that they are copied straight from where the file is
// mapped, without first being cleared where they go.
constexpr size_t kArrayAlignment = 16;

// Writes a 32-bit count, padding up to the alignment, then the elements as they lie in memory. A
// count that ends at offset 24 is followed by elements from offset 32. An empty vector still
// writes its count and padding, and GetVector steps over both.
template <class T>
void PutVector(cache::Writer& w, const std::vector<T>& items) {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= kArrayAlignment);
    w.Put(static_cast<uint32_t>(items.size()));
    w.Align(kArrayAlignment);
    w.PutBytes(items.data(), items.size() * sizeof(T));
}

template <class T>
bool GetVector(cache::Reader& r, std::vector<T>& items) {
    uint32_t count = 0;
    // The count is checked before it is multiplied or used to allocate, so a damaged one cannot
    // ask for a huge block: an int array stops at 2^24 elements, 64 MiB.
    if (!r.Get(count) || count > kMaxCount || !r.Align(kArrayAlignment)) return false;
    const unsigned char* bytes = r.GetBytes(static_cast<size_t>(count) * sizeof(T));
    if (!bytes) return false;
    // An offset aligned in the file is aligned in memory only if the buffer's start is, so the
    // address itself is tested; the other branch copies bytewise.
    if (reinterpret_cast<uintptr_t>(bytes) % alignof(T) == 0) {
        const T* first = reinterpret_cast<const T*>(bytes);
        items.assign(first, first + count);
    } else {
        items.resize(count);
        // An empty vector's data() may be null, which memcpy must not be given even for zero
        // bytes.
        if (count) std::memcpy(items.data(), bytes, static_cast<size_t>(count) * sizeof(T));
    }
    return true;
}

bool GetCount(cache::Reader& r, uint32_t& count) {
    return r.Get(count) && count <= kMaxCount;
}

// Part ids are left out, so they come back as the default 0 and are handed out anew in each
// process.
void Put(cache::Writer& w, const Model& m) {
    w.PutString(m.name);
    w.Put(static_cast<uint32_t>(m.nodes.size()));
    for (const ModelNode& n : m.nodes) {
        w.PutString(n.name);
        w.Put(n.parent);
        PutVector(w, n.children);
        w.Put(n.position);
        w.Put(n.rotation);
        w.Put(n.scale);
        w.Put(n.mesh);
    }
    PutVector(w, m.roots);
    w.Put(static_cast<uint32_t>(m.meshes.size()));
    for (const ModelMesh& mesh : m.meshes) {
        w.PutString(mesh.name);
        w.Put(static_cast<uint32_t>(mesh.parts.size()));
        for (const MeshPart& part : mesh.parts) {
            PutVector(w, part.data.vertices);
            PutVector(w, part.data.indices);
            w.PutString(part.texture.name);
        }
        w.Put(mesh.farMesh);
        w.Put(mesh.modelRadius);
        w.Put(mesh.modelDetail);
        w.Put(mesh.droppedDetail);
    }
    w.Put(m.radius);
    w.Put(m.droppedDetail);
    w.Put(static_cast<uint32_t>(m.textures.size()));
    for (const Texture& t : m.textures) {
        w.PutString(t.name);
        w.Put(t.width);
        w.Put(t.height);
        PutVector(w, t.rgba);
    }
    w.Put(static_cast<uint32_t>(m.images.size()));
    for (const EncodedImage& image : m.images) {
        w.PutString(image.name);
        // The flag tells an image without bytes from one whose bytes are empty, so that both come
        // back as they were.
        w.Put(static_cast<uint8_t>(image.bytes != nullptr));
        if (image.bytes) PutVector(w, *image.bytes);
    }
}

// Stops at the first read that fails and leaves the model partly filled, so the caller must drop
// it on false.
bool Get(cache::Reader& r, Model& m) {
    uint32_t count = 0;
    if (!r.GetString(m.name) || !GetCount(r, count)) return false;
    m.nodes.resize(count);
    for (ModelNode& n : m.nodes) {
        if (!r.GetString(n.name) || !r.Get(n.parent) || !GetVector(r, n.children) || !r.Get(n.position) ||
            !r.Get(n.rotation) || !r.Get(n.scale) || !r.Get(n.mesh))
            return false;
    }
    if (!GetVector(r, m.roots) || !GetCount(r, count)) return false;
    m.meshes.resize(count);
    for (ModelMesh& mesh : m.meshes) {
        if (!r.GetString(mesh.name) || !GetCount(r, count)) return false;
        mesh.parts.resize(count);
        for (MeshPart& part : mesh.parts) {
            if (!GetVector(r, part.data.vertices) || !GetVector(r, part.data.indices) ||
                !r.GetString(part.texture.name))
                return false;
        }
        if (!r.Get(mesh.farMesh) || !r.Get(mesh.modelRadius) || !r.Get(mesh.modelDetail) ||
            !r.Get(mesh.droppedDetail))
            return false;
    }
    if (!r.Get(m.radius) || !r.Get(m.droppedDetail) || !GetCount(r, count)) return false;
    m.textures.resize(count);
    for (Texture& t : m.textures) {
        if (!r.GetString(t.name) || !r.Get(t.width) || !r.Get(t.height) || !GetVector(r, t.rgba))
            return false;
    }
    if (!GetCount(r, count)) return false;
    m.images.resize(count);
    for (EncodedImage& image : m.images) {
        uint8_t has = 0;
        if (!r.GetString(image.name) || !r.Get(has)) return false;
        if (has) {
            auto bytes = std::make_shared<std::vector<uint8_t>>();
            if (!GetVector(r, *bytes)) return false;
            image.bytes = std::move(bytes);
        }
    }
    return true;
}

// What the nodes and meshes refer to lies inside the model: the renderer and the node tree index with
// these without a check.
bool Consistent(const Model& m) {
    const auto node = [&](int i) { return i >= 0 && static_cast<size_t>(i) < m.nodes.size(); };
    // Here -1 is valid and means no mesh: with 3 meshes, -1 to 2 pass while -2 and 3 fail. The
    // node check above takes no -1, so parents test for it themselves.
    const auto mesh = [&](int i) { return i >= -1 && (i < 0 || static_cast<size_t>(i) < m.meshes.size()); };
    for (const ModelNode& n : m.nodes) {
        if ((n.parent != -1 && !node(n.parent)) || !mesh(n.mesh)) return false;
        for (int c : n.children) {
            if (!node(c)) return false;
        }
    }
    for (int root : m.roots) {
        if (!node(root)) return false;
    }
    for (const ModelMesh& me : m.meshes) {
        if (!mesh(me.farMesh)) return false;
        for (const MeshPart& part : me.parts) {
            for (uint32_t index : part.data.indices) {
                if (index >= part.data.vertices.size()) return false;
            }
        }
    }
    // The pixels must be exactly four bytes each: 2 x 3 needs 24. Signs are tested first, as a
    // negative size would turn into a huge one when cast.
    for (const Texture& t : m.textures) {
        if (t.width < 0 || t.height < 0 ||
            t.rgba.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4)
            return false;
    }
    return true;
}

}  // namespace

std::filesystem::path ModelFile::DefaultDir() {
    return cache::UserDir() / "models";
}

// The name comes from the normalised path alone, so "a/./b.glb" and "a/b.glb" share one file, and
// new content for a .glb goes to the same file as the old.
std::filesystem::path ModelFile::FileFor(const std::filesystem::path& glb) const {
    return dir_ / ("model-" + cache::Hex(cache::Hash(glb.lexically_normal().string())) + ".bin");
}

Result<std::optional<Model>> ModelFile::Load(const std::filesystem::path& glb, uint64_t content) const {
    const std::filesystem::path file = FileFor(glb);
    // Read into room kept by each thread that reads models: a town's worth of small files, read side
    // by side, would otherwise each be mapped and unmapped.
    thread_local std::vector<unsigned char> bytes;
    const Result<bool> read = cache::ReadInto(file, bytes);
    if (!read) return Fail(read.error());
    if (!*read) return std::optional<Model>();
    const auto damaged = [&](const std::string& what) {
        return Fail("model cache file '" + file.string() + "' is damaged (" + what + ")");
    };
    Result<std::optional<cache::Reader>> opened = cache::OpenRecord(bytes.data(), bytes.size(), kKind);
    if (!opened) return damaged(opened.error());
    if (!*opened) return std::optional<Model>();  // another build's: read from the .glb again
    // The reader works on the thread's buffer, which the next load overwrites; Get copies
    // everything out of it into the model.
    cache::Reader& r = **opened;
    std::string path;
    uint64_t kept = 0;
    if (!r.GetString(path) || !r.Get(kept)) return damaged("cut short");
    // A changed .glb, or another path whose hash gives the same file name, counts as nothing kept
    // and not as damage.
    if (path != glb.lexically_normal().string() || kept != content) return std::optional<Model>();
    Model model;
    // Bytes left over after the last field are refused too, since they mean that the layout was
    // not what Get expects.
    if (!Get(r, model) || !r.done()) return damaged("cut short");
    if (!Consistent(model)) return damaged("impossible model");
    return std::optional<Model>(std::move(model));
}

Result<> ModelFile::Store(const std::filesystem::path& glb, uint64_t content, const Model& model) const {
    Result<cache::Writer> begun = cache::BeginRecord(kKind);
    if (!begun) return Fail(begun.error());
    cache::Writer& w = *begun;
    // Path and content hash go first, in the order Load reads them, so that a stale file is turned
    // down before its model is parsed.
    w.PutString(glb.lexically_normal().string());
    w.Put(content);
    Put(w, model);
    if (Result<> written = cache::WriteWhole(FileFor(glb), w.Seal()); !written) return Fail(written.error());
    return {};
}

}  // namespace engine
