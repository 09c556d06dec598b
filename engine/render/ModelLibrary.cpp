#include "engine/render/ModelLibrary.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/CacheFile.h"
#include "engine/core/FileStamp.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/GltfReader.h"
#include "engine/render/ModelFile.h"
#include "engine/render/TextureLibrary.h"

namespace engine {
namespace {

// Enough to read a scene's few dozen small files in a fraction of the time one thread takes.
constexpr size_t kPrefetchThreads = 4;

Json Vec3(const glm::vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

Json NodeObject(const Model& model, int index) {
    const ModelNode& n = model.nodes[static_cast<size_t>(index)];
    Json o = {{"name", n.name}};
    if (n.position != glm::vec3(0.0f)) o["position"] = Vec3(n.position);
    if (n.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) o["rotation"] = Vec3(QuatToEuler(n.rotation));
    if (n.scale != glm::vec3(1.0f)) o["scale"] = Vec3(n.scale);
    if (n.mesh >= 0) {
        o["components"] = Json::array({{{"type", "ModelRenderer"}, {"model", model.name}, {"mesh", n.mesh}}});
    }
    if (!n.children.empty()) {
        Json children = Json::array();
        for (int c : n.children) children.push_back(NodeObject(model, c));
        o["children"] = std::move(children);
    }
    return o;
}

// The node tree is the same for every world that uses the model, so it is made once with it.
std::shared_ptr<const Json> NodeTreeOf(const Model& model) {
    Json children = Json::array();
    for (int r : model.roots) children.push_back(NodeObject(model, r));
    return std::make_shared<const Json>(Json{{"children", std::move(children)}});
}

// Part ids are handed out across the process, so a model shared between worlds keeps its ids in each.
std::shared_ptr<const Model> WithPartIds(Model model) {
    static std::atomic<MeshId> next{kFirstModelMesh};
    for (ModelMesh& mesh : model.meshes) {
        for (MeshPart& part : mesh.parts) part.id = next++;
    }
    return std::make_shared<const Model>(std::move(model));
}

// Pictures already read from model files, by their bytes. The town's buildings all carry the same
// atlas: each of them naming its own copy would decode and upload the same picture once per building.
void ShareSameImages(Model& model) {
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    struct ByContent {
        bool operator()(const Bytes& a, const Bytes& b) const {
            if (a->size() != b->size()) return a->size() < b->size();
            return !a->empty() && std::memcmp(a->data(), b->data(), a->size()) < 0;
        }
    };
    static std::mutex mutex;
    static std::map<Bytes, std::string, ByContent> seen;
    const std::lock_guard lock(mutex);
    for (EncodedImage& image : model.images) {
        if (!image.bytes) continue;
        const auto [it, added] = seen.try_emplace(image.bytes, image.name);
        if (added || it->second == image.name) continue;
        for (ModelMesh& mesh : model.meshes) {
            for (MeshPart& part : mesh.parts) {
                if (part.texture.name == image.name) part.texture.name = it->second;
            }
        }
        image = {it->second, it->first};
    }
}

// Model files read in this process, by path; an entry is used while the file's size and time are those
// it was read with. Failures are not kept here: each world reports them itself.
struct ModelFileKey {
    std::string path;
    std::optional<FileStamp> stamp;  // none when the file could not be looked at
};

struct ReadModelFile {
    FileStamp stamp;
    std::string name;
    SharedModel shared;
};

std::mutex& ModelFilesMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, ReadModelFile>& ModelFiles() {
    static std::map<std::string, ReadModelFile> files;
    return files;
}

ModelFileKey KeyOf(const std::filesystem::path& file) {
    return {file.lexically_normal().string(), FileStamp::Of(file)};
}

SharedModel AlreadyRead(const ModelFileKey& key, const std::string& name) {
    if (!key.stamp) return {};
    const std::lock_guard lock(ModelFilesMutex());
    auto it = ModelFiles().find(key.path);
    if (it != ModelFiles().end() && it->second.stamp == *key.stamp && it->second.name == name)
        return it->second.shared;
    return {};
}

SharedModel Keep(const ModelFileKey& key, const std::string& name, Model model) {
    ShareSameImages(model);
    SharedModel shared;
    shared.model = WithPartIds(std::move(model));
    shared.tree = NodeTreeOf(*shared.model);
    if (key.stamp) {
        const std::lock_guard lock(ModelFilesMutex());
        ModelFiles().insert_or_assign(key.path, ReadModelFile{*key.stamp, name, shared});
    }
    return shared;
}

// The model as an earlier process of this build kept it for the file's content, else read from the
// file (and kept). Runs on the prefetch's threads too, so nothing is logged: a kept file that cannot be
// used or written means only that the model is read from its .glb file.
Result<Model> ReadModel(const std::filesystem::path& file, const std::string& name,
                        const std::filesystem::path& cacheDir) {
    if (cacheDir.empty()) return LoadModelFile(file, name, GlbImages::Encoded);
    const ModelFile kept(cacheDir);
    const std::optional<uint64_t> content = cache::HashOfFile(file);
    if (content) {
        Result<std::optional<Model>> model = kept.Load(file, *content);
        if (model && *model) {
            (*model)->name = name;
            return std::move(**model);
        }
    }
    Result<Model> model = LoadModelFile(file, name, GlbImages::Encoded);
    if (model && content) static_cast<void>(kept.Store(file, *content, *model));
    return model;
}

Result<SharedModel> SharedModelFile(const std::filesystem::path& file, const std::string& name,
                                    const std::filesystem::path& cacheDir) {
    const ModelFileKey key = KeyOf(file);
    if (SharedModel read = AlreadyRead(key, name); read.model) return read;
    Result<Model> model = ReadModel(file, name, cacheDir);
    if (!model) return Fail(model.error());
    return Keep(key, name, std::move(*model));
}

}  // namespace

ModelLibrary::ModelLibrary(World& world, std::filesystem::path modelsDir)
    : world_(&world), modelsDir_(std::move(modelsDir)) {}

std::filesystem::path ModelLibrary::ModelsDir() const {
    if (!modelsDir_.empty()) return modelsDir_;
    return world_->scenes().assetsDir() / "models";
}

ModelLibrary::Entry& ModelLibrary::Store(const std::string& name, SharedModel shared) {
    Entry& e = models_[name];
    e.model = std::move(shared.model);
    e.tree = shared.tree ? std::move(shared.tree) : NodeTreeOf(*e.model);
    for (const ModelMesh& mesh : e.model->meshes) {
        for (const MeshPart& part : mesh.parts) parts_[part.id] = &part;
    }
    if (TextureLibrary* textures = world_->Get<TextureLibrary>()) {
        for (const Texture& t : e.model->textures) textures->Add(t);
        for (const EncodedImage& image : e.model->images) textures->AddEncoded(image.name, image.bytes);
    }
    return e;
}

ModelLibrary::Entry& ModelLibrary::Load(const std::string& name) {
    if (auto it = models_.find(name); it != models_.end()) return it->second;
    if (!IsPlainAssetName(name)) {
        Entry& e = models_[name];
        e.error =
            "model '" + name + "': not a plain model name (a file stem under " + ModelsDir().string() + ")";
        return e;
    }
    Result<SharedModel> model = SharedModelFile(ModelsDir() / (name + ".glb"), name, cacheDir_);
    if (!model) {
        Entry& e = models_[name];
        e.error = model.error();
        return e;
    }
    return Store(name, std::move(*model));
}

void ModelLibrary::Prefetch(const std::vector<std::string>& names) {
    struct File {
        const std::string* name;
        ModelFileKey key;
        std::optional<Result<Model>> read;
    };
    std::vector<File> files;
    std::vector<std::pair<const std::string*, SharedModel>> known;  // read before
    for (const std::string& name : names) {
        if (models_.count(name) || !IsPlainAssetName(name)) continue;
        File f{&name, KeyOf(ModelsDir() / (name + ".glb")), std::nullopt};
        if (SharedModel model = AlreadyRead(f.key, name); model.model) {
            known.emplace_back(&name, std::move(model));
        } else {
            files.push_back(std::move(f));
        }
    }
    if (files.size() > 1) {
        // Read side by side; what they become is kept in the order named, so that their part ids come
        // out the same in every run.
        std::atomic<size_t> next{0};
        const auto read = [&] {
            for (size_t i; (i = next.fetch_add(1)) < files.size();)
                files[i].read = ReadModel(files[i].key.path, *files[i].name, cacheDir_);
        };
        const size_t threads = std::min<size_t>(files.size(), kPrefetchThreads);
        std::vector<std::jthread> readers;
        for (size_t t = 1; t < threads; ++t) readers.emplace_back(read);
        read();
        readers.clear();
        for (File& f : files) {
            // One that cannot be read is read again, and reported, where the scene asks for it.
            if (f.read && *f.read) Store(*f.name, Keep(f.key, *f.name, std::move(**f.read)));
        }
    }
    // Those read by an earlier world: taken now, so that the build does not look at their files again.
    for (auto& [name, model] : known) Store(*name, std::move(model));
}

Result<const Model*> ModelLibrary::Get(const std::string& name) {
    Entry& e = Load(name);
    if (!e.model) return Fail(e.error);
    return static_cast<const Model*>(e.model.get());
}

Result<std::shared_ptr<const Json>> ModelLibrary::NodeTree(const std::string& name) {
    Entry& e = Load(name);
    if (!e.model) return Fail(e.error);
    return e.tree;
}

Result<const Model*> ModelLibrary::Add(Model model) {
    const std::string name = model.name;
    if (models_.count(name)) return Fail("model '" + name + "' is already known");
    return static_cast<const Model*>(Store(name, {WithPartIds(std::move(model)), nullptr}).model.get());
}

const MeshPart* ModelLibrary::Part(MeshId id) const {
    auto it = parts_.find(id);
    return it == parts_.end() ? nullptr : it->second;
}

}  // namespace engine
