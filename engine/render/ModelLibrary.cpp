#include "engine/render/ModelLibrary.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/GltfReader.h"
#include "engine/render/TextureLibrary.h"

namespace engine {
namespace {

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
Result<std::shared_ptr<const Model>> SharedModelFile(const std::filesystem::path& file,
                                                     const std::string& name) {
    struct Read {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        std::string name;
        std::shared_ptr<const Model> model;
    };
    static std::mutex mutex;
    static std::map<std::string, Read> files;
    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, timeError);
    const bool known = !sizeError && !timeError;
    const std::string key = file.lexically_normal().string();
    if (known) {
        const std::lock_guard lock(mutex);
        auto it = files.find(key);
        if (it != files.end() && it->second.size == size && it->second.time == time &&
            it->second.name == name)
            return it->second.model;
    }
    Result<Model> model = LoadModelFile(file, name, GlbImages::Encoded);
    if (!model) return Fail(model.error());
    ShareSameImages(*model);
    std::shared_ptr<const Model> shared = WithPartIds(std::move(*model));
    if (known) {
        const std::lock_guard lock(mutex);
        files.insert_or_assign(key, Read{size, time, name, shared});
    }
    return shared;
}

}  // namespace

ModelLibrary::ModelLibrary(World& world, std::filesystem::path modelsDir)
    : world_(&world), modelsDir_(std::move(modelsDir)) {}

std::filesystem::path ModelLibrary::ModelsDir() const {
    if (!modelsDir_.empty()) return modelsDir_;
    return world_->scenes().assetsDir() / "models";
}

ModelLibrary::Entry& ModelLibrary::Store(const std::string& name, std::shared_ptr<const Model> model) {
    Entry& e = models_[name];
    e.model = std::move(model);
    for (const ModelMesh& mesh : e.model->meshes) {
        for (const MeshPart& part : mesh.parts) parts_[part.id] = &part;
    }
    if (TextureLibrary* textures = world_->Get<TextureLibrary>()) {
        for (const Texture& t : e.model->textures) textures->Add(t);
        for (const EncodedImage& image : e.model->images) textures->AddEncoded(image.name, image.bytes);
    }
    Json children = Json::array();
    for (int r : e.model->roots) children.push_back(NodeObject(*e.model, r));
    e.tree = {{"children", std::move(children)}};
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
    Result<std::shared_ptr<const Model>> model = SharedModelFile(ModelsDir() / (name + ".glb"), name);
    if (!model) {
        Entry& e = models_[name];
        e.error = model.error();
        return e;
    }
    return Store(name, std::move(*model));
}

Result<const Model*> ModelLibrary::Get(const std::string& name) {
    Entry& e = Load(name);
    if (!e.model) return Fail(e.error);
    return static_cast<const Model*>(e.model.get());
}

Result<const Json*> ModelLibrary::NodeTree(const std::string& name) {
    Entry& e = Load(name);
    if (!e.model) return Fail(e.error);
    return static_cast<const Json*>(&e.tree);
}

Result<const Model*> ModelLibrary::Add(Model model) {
    const std::string name = model.name;
    if (models_.count(name)) return Fail("model '" + name + "' is already known");
    return static_cast<const Model*>(Store(name, WithPartIds(std::move(model))).model.get());
}

const MeshPart* ModelLibrary::Part(MeshId id) const {
    auto it = parts_.find(id);
    return it == parts_.end() ? nullptr : it->second;
}

}  // namespace engine
