#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FileStamp.h"
#include "engine/core/Result.h"
#include "engine/core/SceneData.h"

namespace engine {

class World;
class SceneObject;
class SceneBuilder;
struct ScenePlan;

/// One entry of assets/scenes/build.json: build index (its position), scene name and file.
struct BuildEntry {
    std::string name;
    std::string file;
};

/// A model's node tree as object data, {"children": [node...]}: each node an object with its name,
/// placement, children and a ModelRenderer per mesh. An error names the model file and the problem. The
/// same tree (the same pointer) comes back while the model's file is unchanged, in any world.
using ModelSource = std::function<Result<std::shared_ptr<const Json>>(const std::string& name)>;

/// Reads the named models ahead of a scene build, side by side (the render module sets it).
using ModelPrefetch = std::function<void(const std::vector<std::string>& names)>;

/// Scene files, prefabs, the build list and scene changes.
///
/// Scene file: {"objects": [object...]}. The keys of an object (name, tag, transform, components,
/// children, a prefab with overrides, a model whose nodes become children) are listed once, in
/// SceneBuilder.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    /// The assets folder; the build list is read from scenes/build.json inside it.
    Result<> SetAssetsDir(const std::filesystem::path& dir);
    const std::filesystem::path& assetsDir() const { return assets_; }
    const std::vector<BuildEntry>& buildList() const { return build_; }
    int BuildIndexOf(std::string_view name) const;

    /// Starts an asynchronous load: the new scene replaces the current one at the end of a later frame.
    /// An unknown name or index logs an error and returns false.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    bool loadPending() const { return pending_.has_value(); }

    /// Loads at once, replacing the current scene (start-up, tests), between frames only: inside a frame it
    /// fails, as it would free the running hook's own scene. The current scene stays on failure.
    Result<> LoadSceneNow(int buildIndex);
    Result<> LoadSceneNow(std::string_view name);
    Result<> LoadSceneFile(const std::filesystem::path& file, std::string sceneName = {});
    /// Parses the file of the scene `name` on a thread of its own into the process's parsed scenes, for a
    /// load of it that is coming, or reads the record of its build kept on disk instead (SetCacheDir);
    /// its errors are left for that load. No thread for a name not in the build list. Joined before
    /// the load, the load parses nothing.
    std::jthread ReadAhead(std::string_view name) const;
    /// Loads scene JSON given as text (tests); `label` names it in messages.
    Result<> LoadSceneText(const std::string& text, const std::string& label);

    /// A new instance of a prefab under `parent` (null: scene root); a failure is logged too.
    Result<SceneObject*> Instantiate(std::string_view prefab, SceneObject* parent = nullptr,
                                     std::optional<glm::vec3> position = std::nullopt);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    /// Number of scene replacements so far.
    int loadCount() const { return loadCount_; }
    const std::string& lastError() const { return lastError_; }

    /// Where the records of scene builds are kept for later processes (ScenePlanFile); empty, the
    /// default, keeps them in this process only. A folder that cannot be written is reported once.
    void SetCacheDir(std::filesystem::path dir) { cacheDir_ = std::move(dir); }
    const std::filesystem::path& cacheDir() const { return cacheDir_; }
    /// Forgets what this process has kept of scene files and their builds, as a new process starts
    /// without it (tests).
    static void ForgetKeptScenes();

    /// Where models come from (the render module sets it); without one a model is a load error.
    void SetModelSource(ModelSource source) { models_ = std::move(source); }
    void SetModelPrefetch(ModelPrefetch prefetch) { prefetch_ = std::move(prefetch); }
    /// The node tree of a model, loaded on first use.
    Result<std::shared_ptr<const Json>> ModelNodes(const std::string& name) const;

    /// True while the object is part of a scene being built (its hooks wait for the whole scene).
    bool IsBuilding(const SceneObject& object) const;
    /// End of frame: carries out a load requested in an earlier frame.
    void ProcessPending();

private:
    struct Request {
        int index;
        uint64_t frame;
    };
    /// A scene file's document and the file's stamp from before it was read.
    struct ParsedScene {
        std::shared_ptr<const Json> doc;
        std::optional<FileStamp> stamp;
    };
    /// Loads a scene file: from the record of an earlier build while its files are unchanged (kept in
    /// this process, or on disk by an earlier one), else built from the file and recorded.
    Result<> LoadFile(const std::filesystem::path& file, const std::string& name, int index);
    /// Builds the document as the new scene; with `recording` the build is written down into it and
    /// kept for the next load of the same file.
    Result<> Replace(const std::shared_ptr<const Json>& doc, const std::string& label,
                     const std::string& name, int index, std::unique_ptr<ScenePlan> recording = nullptr);
    /// Makes the new scene from a recorded build.
    Result<> Replay(const ScenePlan& plan, const std::string& label, const std::string& name, int index);
    /// Builds into the staging holder: what is wrong, when it is, with nothing of it left there.
    std::optional<std::string> Stage(SceneBuilder& builder, LoadContext& ctx, const ScenePlan* plan,
                                     const Json* doc, const std::string& label);
    /// The staged scene becomes the current one.
    void Commit(const SceneBuilder& builder, const std::string& name, int index);
    /// Keeps a build's record for later loads of its file, in this process and on disk.
    void Keep(std::shared_ptr<const ScenePlan> plan, const std::string& label);
    /// The recorded build of this file, while the file and its prefab files are those it was made from.
    std::shared_ptr<const ScenePlan> PlanFor(const std::string& file,
                                             const std::filesystem::path& prefabDir) const;
    /// Makes the new scene from the record an earlier process kept on disk, checked against the files
    /// and models of now; false, with nothing changed, when there is none that stands for them or the
    /// world cannot replay it.
    bool LoadKept(const std::filesystem::path& file, const std::filesystem::path& prefabDir,
                  const std::string& name, int index);
    /// True while every model the recorded build laid out is the one it had.
    bool ModelsUnchanged(const ScenePlan& plan) const;
    Error Fail(std::string message);
    /// The parsed scene file; parsed again only when it has changed on disk.
    static Result<ParsedScene> ReadScene(const std::filesystem::path& file);

    World* world_;
    std::filesystem::path assets_;
    std::vector<BuildEntry> build_;
    std::optional<Request> pending_;
    std::string activeName_;
    int activeIndex_ = -1;
    int loadCount_ = 0;
    std::string lastError_;
    std::unique_ptr<SceneObject> staging_;
    ModelSource models_;
    ModelPrefetch prefetch_;
    std::filesystem::path cacheDir_;
    bool cacheWarned_ = false;  // a cache folder that cannot be written is reported once
};

}  // namespace engine
