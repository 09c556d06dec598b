/*
 * Saves a finished scene build as a binary record and turns such a record back into a ScenePlan.
 * Store and Load must keep the same order: scene path and hash, prefab folder and files, models,
 * model names, types, field names, packed value parts, then the objects, which refer to values and
 * names by index. Store writes nothing if a source file's stamp has moved on, and Load treats a
 * record whose file hashes differ like a missing one. Load decodes the values on other threads and
 * links the objects to them last.
 */
#include "engine/core/ScenePlanFile.h"

#include <cstring>
#include <optional>
#include <thread>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/CacheFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The format is raised whenever what a record holds, or how a build is replayed from it, changes.
constexpr cache::RecordKind kKind{{'E', 'C', 'S', 'C', 'E', 'N', 'E', 'P'}, 1, "scene record"};
// Written in place of a value index when a component's data does not say whether it is enabled;
// Load turns it back into a null pointer.
constexpr uint32_t kNone = 0xffffffffu;
// The values are kept in parts, read side by side.
constexpr uint32_t kValueParts = 2;
constexpr uint32_t kMaxValueParts = 64;
// Records of scenes as they were a few edits ago are of no more use.
constexpr size_t kFilesKept = 8;

/// A file's stamp, taken before it is read, and its content's hash; nothing when it cannot be read.
struct Content {
    std::optional<FileStamp> stamp;
    uint64_t hash;
};

std::optional<Content> ContentOf(const fs::path& file) {
    // The stamp comes before the hash, so a write that lands in between leaves an outdated stamp
    // here, and a later stamp comparison shows the change instead of hiding it.
    const std::optional<FileStamp> stamp = FileStamp::Of(file);
    const std::optional<uint64_t> hash = cache::HashOfFile(file);
    if (!stamp || !hash) return std::nullopt;
    return Content{stamp, *hash};
}

/// The values a record's keys and fields point to, each once however often it is pointed to.
class ValuePool {
public:
    // Looks up the address first, which is cheap, and hashes the content only for an address not
    // met before. Values sharing a hash are still compared, so a collision cannot merge different
    // data. Two equal values at different addresses get one index, and both addresses are
    // remembered. The addresses must stay valid and their values unchanged while the pool is in
    // use.
    uint32_t Index(const Json* value) {
        if (auto it = byAddress_.find(value); it != byAddress_.end()) return it->second;
        // Objects made from one prefab or model carry the same data, kept and read back once.
        std::vector<uint32_t>& same = byContent_[std::hash<Json>{}(*value)];
        for (uint32_t i : same) {
            if (values_[i] == *value) return byAddress_[value] = i;
        }
        const auto index = static_cast<uint32_t>(values_.size());
        values_.push_back(*value);
        same.push_back(index);
        return byAddress_[value] = index;
    }
    uint32_t Index(const std::string* name) {
        // The list's size before insertion is the new name's index, so names are numbered 0, 1, 2
        // in order of first use. The list keeps the caller's pointers, so the plan must outlive
        // the pool.
        auto [it, added] = names_.try_emplace(*name, static_cast<uint32_t>(nameList_.size()));
        if (added) nameList_.push_back(name);
        return it->second;
    }
    Json& values() { return values_; }
    const std::vector<const std::string*>& names() const { return nameList_; }

private:
    Json values_ = Json::array();
    std::unordered_map<const Json*, uint32_t> byAddress_;
    std::unordered_map<size_t, std::vector<uint32_t>> byContent_;
    std::unordered_map<std::string, uint32_t> names_;
    std::vector<const std::string*> nameList_;
};

bool GetStrings(cache::Reader& r, std::vector<std::string>& out) {
    uint32_t count = 0;
    if (!r.Get(count)) return false;
    out.clear();
    // The count comes from the file, so it only reserves up to 65536 entries; a damaged huge count
    // then fails at the first string that cannot be read instead of claiming memory up front.
    out.reserve(std::min<size_t>(count, 1u << 16));
    for (uint32_t i = 0; i < count; ++i) {
        if (!r.GetString(out.emplace_back())) return false;
    }
    return true;
}

void PutStrings(cache::Writer& w, const std::vector<std::string>& strings) {
    w.Put(static_cast<uint32_t>(strings.size()));
    for (const std::string& s : strings) w.PutString(s);
}

}  // namespace

fs::path ScenePlanFile::DefaultDir() {
    return cache::UserDir() / "scenes";
}

fs::path ScenePlanFile::FileFor(const fs::path& scene) const {
    // The path is hashed as spelled, so two spellings of one file get separate records. The full
    // path is also stored inside, and Load compares it in case two paths share a hash.
    return dir_ / ("scene-" + cache::Hex(cache::Hash(scene.string())) + ".bin");
}

uint64_t ScenePlanFile::TreeHash(const Json& tree) {
    // Store records this hash and a caller checks a model's tree against it, so changing the
    // encoding makes existing records stop matching.
    const std::vector<uint8_t> bytes = Json::to_msgpack(tree);
    return cache::Hash(bytes.data(), bytes.size());
}

Result<std::unique_ptr<ScenePlan>> ScenePlanFile::Load(const fs::path& scene, size_t keyCount,
                                                       const ModelsNamed& modelsNamed) const {
    using Plan = std::unique_ptr<ScenePlan>;
    const fs::path file = FileFor(scene);
    Result<std::optional<cache::MappedFile>> read = cache::MappedFile::Open(file);
    if (!read) return Fail(read.error());
    if (!*read) return Plan();
    const cache::MappedFile& bytes = **read;
    // Damage is reported as a failure, while a record that is absent, of another format or out of
    // date gives a null plan.
    const auto damaged = [&](const std::string& what) {
        return Fail("scene record '" + file.string() + "' is damaged (" + what + ")");
    };
    // Another format is another program's record, not damage: it is left for the next build to replace.
    Result<std::optional<cache::Reader>> opened = cache::OpenRecord(bytes.data(), bytes.size(), kKind);
    if (!opened) return damaged(opened.error());
    if (!*opened) return Plan();
    cache::Reader& r = **opened;

    std::string path;
    uint64_t sceneHash = 0;
    if (!r.GetString(path) || !r.Get(sceneHash)) return damaged("cut short");
    if (path != scene.string()) return Plan();

    auto plan = std::make_unique<ScenePlan>();
    std::string prefabDir;
    uint32_t count = 0;
    if (!r.GetString(prefabDir) || !r.Get(count)) return damaged("cut short");
    plan->prefabDir = prefabDir;
    // Sizing and then clearing leaves the capacity in place, which reserves room without trusting
    // a large count from the file.
    std::vector<std::pair<std::string, uint64_t>> prefabs(std::min<size_t>(count, 1u << 16));
    prefabs.clear();
    for (uint32_t i = 0; i < count; ++i) {
        auto& [prefab, hash] = prefabs.emplace_back();
        if (!r.GetString(prefab) || !r.Get(hash)) return damaged("cut short");
    }
    if (!r.Get(count)) return damaged("cut short");
    for (uint32_t i = 0; i < count; ++i) {
        ScenePlan::ModelTree& m = plan->models.emplace_back();
        if (!r.GetString(m.name) || !r.Get(m.hash)) return damaged("cut short");
    }
    if (!GetStrings(r, plan->modelNames) || !GetStrings(r, plan->types) || !GetStrings(r, plan->fieldNames))
        return damaged("cut short");

    // The models take longest: their reading starts first. The values are read on threads of their own,
    // a part each, while the files are checked and the objects read here.
    if (modelsNamed) modelsNamed(plan->modelNames);
    uint32_t parts = 0;
    // The limit also bounds the number of threads, as each part starts one.
    if (!r.Get(parts) || parts > kMaxValueParts) return damaged("cut short");
    std::vector<std::unique_ptr<Json>> values;
    std::vector<std::jthread> decoding;  // joined before what they read into goes
    for (uint32_t i = 0; i < parts; ++i) {
        uint32_t size = 0;
        const unsigned char* packed = r.Get(size) ? r.GetBytes(size) : nullptr;
        if (!packed) return damaged("cut short");
        Json* part = values.emplace_back(std::make_unique<Json>()).get();
        // With exceptions off, bad input yields a discarded value rather than an exception, which
        // would end the process if it left the thread. The array check after the join catches it.
        // The mapped bytes are declared before the threads and so outlive them on an early return.
        decoding.emplace_back(
            [part, packed, size] { *part = Json::from_msgpack(packed, packed + size, true, false); });
    }

    const std::optional<Content> now = ContentOf(scene);
    if (!now || now->hash != sceneHash) return Plan();
    // The stamps taken now go into the plan, so FilesUnchanged can later compare against this
    // check without hashing again.
    plan->scene = {scene, now->stamp};
    for (const auto& [prefab, hash] : prefabs) {
        const std::optional<Content> c = ContentOf(prefab);
        if (!c || c->hash != hash) return Plan();
        plan->prefabs.push_back({prefab, c->stamp});
    }

    // Values by index, filled in once they are read: until then each pointer is `pending` and its
    // index waits in `valueAt`, in the order the pointers are walked below.
    static const Json pending;
    std::vector<uint32_t> valueAt;
    const auto Later = [&](uint32_t index) {
        valueAt.push_back(index);
        return &pending;
    };
    if (!r.Get(count)) return damaged("cut short");
    plan->objects.reserve(std::min<size_t>(count, 1u << 20));
    for (uint32_t i = 0; i < count; ++i) {
        ScenePlan::Object& o = plan->objects.emplace_back();
        uint32_t keys = 0, components = 0, pathSize = 0;
        const unsigned char* text = r.Get(o.parent) && r.Get(pathSize) ? r.GetBytes(pathSize) : nullptr;
        if (!text || !r.Get(keys)) return damaged("cut short");
        plan->AddPath(o, std::string_view(reinterpret_cast<const char*>(text), pathSize));
        // Parents must come earlier in the list, so object 0 can only be a root (-1) and object 3
        // may name -1 to 2. This also rules out cycles.
        if (o.parent < -1 || o.parent >= static_cast<int>(i)) return damaged("impossible parent");
        o.keys.reserve(std::min<size_t>(keys, keyCount));
        for (uint32_t k = 0; k < keys; ++k) {
            uint32_t key = 0, at = 0;
            if (!r.Get(key) || !r.Get(at)) return damaged("cut short");
            if (key >= keyCount) return damaged("impossible key");
            o.keys.push_back({key, Later(at)});
        }
        if (!r.Get(components)) return damaged("cut short");
        o.components.reserve(std::min<size_t>(components, 1024));
        for (uint32_t c = 0; c < components; ++c) {
            ScenePlan::Component& p = o.components.emplace_back();
            uint32_t index = 0, type = 0, enabled = 0, fields = 0;
            if (!r.Get(index) || !r.Get(type) || !r.Get(enabled) || !r.Get(fields))
                return damaged("cut short");
            if (type >= plan->types.size()) return damaged("impossible component");
            p.index = index;
            p.type = type;
            // Null means the data did not say, and takes no slot in `valueAt`; the fill pass below
            // tells it from `pending` and skips it.
            p.enabled = enabled == kNone ? nullptr : Later(enabled);
            p.fields.reserve(std::min<size_t>(fields, 1024));
            for (uint32_t f = 0; f < fields; ++f) {
                uint32_t name = 0, entry = 0, at = 0;
                if (!r.Get(name) || !r.Get(entry) || !r.Get(at)) return damaged("cut short");
                if (name >= plan->fieldNames.size()) return damaged("impossible field");
                // The pointer stays good because `fieldNames` was read in full earlier and must
                // not grow afterwards.
                p.fields.push_back({&plan->fieldNames[name], Later(at), entry});
            }
        }
    }
    if (!r.done()) return damaged("trailing bytes");

    // Joining must come before the parts are looked at, since the threads write into them.
    decoding.clear();  // joined
    std::vector<const Json*> byIndex;
    for (const std::unique_ptr<Json>& part : values) {
        if (!part->is_array()) return damaged("unreadable values");
        // Indexes run on across parts: if the first holds 3 values, the second starts at index 3.
        for (const Json& v : *part) byIndex.push_back(&v);
    }
    size_t next = 0;
    const auto Fill = [&](const Json*& value) {
        // Must visit the pointers in exactly the order Later was called: an object's keys, then
        // for each component its enabled value and its fields. Another order would silently attach
        // the wrong data.
        const uint32_t index = valueAt[next++];
        value = index < byIndex.size() ? byIndex[index] : nullptr;
        return value != nullptr;
    };
    for (ScenePlan::Object& o : plan->objects) {
        for (ScenePlan::Key& k : o.keys) {
            if (!Fill(k.value)) return damaged("impossible value");
        }
        for (ScenePlan::Component& c : o.components) {
            if (c.enabled == &pending && !Fill(c.enabled)) return damaged("impossible value");
            for (ScenePlan::Field& f : c.fields) {
                if (!Fill(f.value)) return damaged("impossible value");
            }
        }
    }
    // Moving the owners leaves each Json where it is, so the pointers just filled in stay valid
    // for the plan's lifetime.
    for (std::unique_ptr<Json>& part : values) plan->copies.push_back(std::move(part));
    return plan;
}

Result<> ScenePlanFile::Store(const ScenePlan& plan) const {
    Result<cache::Writer> begun = cache::BeginRecord(kKind);
    if (!begun) return Fail(begun.error());
    // The content kept is the one the build read: a file changed since then is not the build's.
    const std::optional<Content> scene = ContentOf(plan.scene.path);
    if (!scene || !plan.scene.stamp || scene->stamp != plan.scene.stamp) return {};
    cache::Writer& w = *begun;
    w.PutString(plan.scene.path.string());
    w.Put(scene->hash);
    w.PutString(plan.prefabDir.string());
    w.Put(static_cast<uint32_t>(plan.prefabs.size()));
    for (const ScenePlan::File& f : plan.prefabs) {
        const std::optional<Content> c = ContentOf(f.path);
        if (!c || !f.stamp || c->stamp != f.stamp) return {};
        w.PutString(f.path.string());
        w.Put(c->hash);
    }
    w.Put(static_cast<uint32_t>(plan.models.size()));
    for (const ScenePlan::ModelTree& m : plan.models) {
        w.PutString(m.name);
        // A plan loaded from a record may have no tree yet; the hash it was read with is then
        // carried over.
        w.Put(m.tree ? TreeHash(*m.tree) : m.hash);
    }
    PutStrings(w, plan.modelNames);
    PutStrings(w, plan.types);

    // The objects first, into a writer of their own: they name the values and field names, which the
    // record holds before them.
    ValuePool pool;
    cache::Writer objects;
    objects.Put(static_cast<uint32_t>(plan.objects.size()));
    for (const ScenePlan::Object& o : plan.objects) {
        objects.Put(o.parent);
        objects.PutString(plan.PathOf(o));
        objects.Put(static_cast<uint32_t>(o.keys.size()));
        for (const ScenePlan::Key& k : o.keys) {
            objects.Put(static_cast<uint32_t>(k.key));
            objects.Put(pool.Index(k.value));
        }
        objects.Put(static_cast<uint32_t>(o.components.size()));
        for (const ScenePlan::Component& c : o.components) {
            objects.Put(static_cast<uint32_t>(c.index));
            objects.Put(static_cast<uint32_t>(c.type));
            objects.Put(c.enabled ? pool.Index(c.enabled) : kNone);
            objects.Put(static_cast<uint32_t>(c.fields.size()));
            for (const ScenePlan::Field& f : c.fields) {
                objects.Put(pool.Index(f.key));
                objects.Put(static_cast<uint32_t>(f.entry));
                objects.Put(pool.Index(f.value));
            }
        }
    }
    w.Put(static_cast<uint32_t>(pool.names().size()));
    for (const std::string* name : pool.names()) w.PutString(*name);
    // Parts of about the same size, so that reading them side by side takes about a part's time.
    const Json& values = pool.values();
    std::vector<size_t> sizes;
    size_t total = 0;
    for (const Json& v : values) total += sizes.emplace_back(Json::to_msgpack(v).size());
    w.Put(kValueParts);
    size_t at = 0, sofar = 0;
    for (uint32_t p = 0; p < kValueParts; ++p) {
        Json part = Json::array();
        const size_t goal = total * (p + 1) / kValueParts;
        // `sofar` runs on across parts. With sizes 10, 20, 30 and 40 the first goal is 50, so part
        // one takes three values (60) and part two the last. The final part takes whatever is
        // left, so no value is dropped.
        for (; at < values.size() && (p + 1 == kValueParts || sofar < goal); ++at) {
            part.push_back(values[at]);
            sofar += sizes[at];
        }
        const std::vector<uint8_t> packed = Json::to_msgpack(part);
        w.Put(static_cast<uint32_t>(packed.size()));
        w.PutBytes(packed.data(), packed.size());
    }
    // No length goes before the objects: they are the record's tail, and Load requires the reader
    // to end exactly after them.
    w.PutBytes(objects.bytes().data(), objects.bytes().size());

    const fs::path file = FileFor(plan.scene.path);
    if (Result<> written = cache::WriteWhole(file, w.Seal()); !written) return Fail(written.error());
    cache::KeepNewest(dir_, "scene-", ".bin", kFilesKept);
    return {};
}

}  // namespace engine
