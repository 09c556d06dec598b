#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "engine/core/SceneData.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Model.h"

namespace engine {

class World;

/// A model read from its file and its node tree, as shared between worlds.
struct SharedModel {
    std::shared_ptr<const Model> model;
    std::shared_ptr<const Json> tree;
};

/// Models by name, read from assets/models/<name>.glb on first use and kept for the world's life. Their
/// images go to the TextureLibrary undecoded, their mesh parts get ids the renderer draws by. A file that
/// cannot be read gives the same error every time it is asked for, and is not read again. A file read once
/// is shared by every world of the process for as long as it is unchanged on disk (a scene load after the
/// first reads no model again), and its part ids are the same in each.
class ModelLibrary : public Subsystem {
public:
    /// Models are looked for in `modelsDir`; empty means <the world's assets folder>/models.
    explicit ModelLibrary(World& world, std::filesystem::path modelsDir = {});

    Result<const Model*> Get(const std::string& name);
    /// The model's nodes as scene object data: {"children": [node...]}, each node an object with its
    /// name, placement (omitted where it is the default), children, and a ModelRenderer for its mesh.
    /// The tree is shared by every world that has the model from the same unchanged file.
    Result<std::shared_ptr<const Json>> NodeTree(const std::string& name);
    /// Reads the files of these models side by side, ahead of a scene that names them; Get and NodeTree
    /// then find them read. Names already known, or not plain, are passed over; a file that cannot be
    /// read is left for Get to report.
    void Prefetch(const std::vector<std::string>& names);
    /// Adds a model made in code (tests); refused when the name is taken, as scenes may be using it.
    Result<const Model*> Add(Model model);
    /// A mesh part by its id; null when no model here has it.
    const MeshPart* Part(MeshId id) const;

    std::filesystem::path ModelsDir() const;
    void SetModelsDir(std::filesystem::path dir) { modelsDir_ = std::move(dir); }
    /// Where models read from their files are kept for later processes (ModelFile); empty, the
    /// default, reads every model from its file in each process.
    void SetCacheDir(std::filesystem::path dir) { cacheDir_ = std::move(dir); }

private:
    struct Entry {
        std::shared_ptr<const Model> model;
        std::shared_ptr<const Json> tree;
        std::string error;
    };
    Entry& Load(const std::string& name);
    /// A null tree is made from the model.
    Entry& Store(const std::string& name, SharedModel shared);

    World* world_;
    std::filesystem::path modelsDir_;
    std::filesystem::path cacheDir_;
    std::unordered_map<std::string, Entry> models_;
    std::unordered_map<MeshId, const MeshPart*> parts_;
};

}  // namespace engine
