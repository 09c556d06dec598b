#include "engine/core/SceneManager.h"

#include <map>
#include <mutex>
#include <thread>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/FileStamp.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScenePlan.h"
#include "engine/core/ScenePlanFile.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The models a scene's objects name, each once, in the order the build meets them. The build checks
// the data; what is not as expected here is passed over.
void CollectModelNames(const Json& objects, std::vector<std::string>& names,
                       std::unordered_set<std::string_view>& seen) {
    if (!objects.is_array()) return;
    for (const Json& o : objects) {
        if (!o.is_object()) continue;
        if (auto m = o.find("model"); m != o.end() && m->is_string()) {
            const std::string& name = m->get_ref<const std::string&>();
            if (seen.insert(name).second) names.push_back(name);
        }
        if (auto c = o.find("children"); c != o.end()) CollectModelNames(*c, names, seen);
    }
}

std::vector<std::string> ModelNamesIn(const Json& doc) {
    std::vector<std::string> names;
    std::unordered_set<std::string_view> seen;  // views into the document, which outlives the walk
    if (!doc.is_object()) return names;
    if (auto objects = doc.find("objects"); objects != doc.end()) CollectModelNames(*objects, names, seen);
    return names;
}

// Recorded builds of scene files, by file, each standing for the document it was made from.
std::mutex& PlansMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::shared_ptr<const ScenePlan>>& Plans() {
    static std::map<std::string, std::shared_ptr<const ScenePlan>> plans;
    return plans;
}

// Records kept by an earlier process and read ahead of their scene's load, by file; the load takes its
// own (under PlansMutex).
std::map<std::string, std::unique_ptr<ScenePlan>>& ReadAheadPlans() {
    static std::map<std::string, std::unique_ptr<ScenePlan>> plans;
    return plans;
}

// Scene files parsed in this process, by file, each with the stamp the file had before it was read.
struct ParsedFile {
    std::optional<FileStamp> stamp;
    std::shared_ptr<const Json> doc;
};

std::mutex& ParsedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, ParsedFile>& Parsed() {
    static std::map<std::string, ParsedFile> parsed;
    return parsed;
}

/// What is wrong with a build list's file name, or nothing.
std::string SceneFileProblem(const std::string& file) {
    if (file.empty()) return "the file name is empty";
    // The name goes to the file system as a C string, where a NUL would cut it short.
    if (file.find('\0') != std::string::npos) return "the file name holds a NUL character";
    if (file.find("..") != std::string::npos || file.starts_with('/'))
        return "a scene file lies inside assets/scenes";
    const std::filesystem::path path(file);
    if (!path.has_filename() || path.filename() == ".")
        return "'" + file + "' names a folder, not a scene file";
    return {};
}

}  // namespace

SceneManager::SceneManager(World& world)
    : world_(&world), staging_(std::make_unique<SceneObject>(world, "__staging__")) {}

SceneManager::~SceneManager() = default;

Error SceneManager::Fail(std::string message) {
    lastError_ = message;
    Log::Error(message);
    return engine::Fail(std::move(message));
}

Result<> SceneManager::SetAssetsDir(const std::filesystem::path& dir) {
    assets_ = dir;
    build_.clear();
    const std::filesystem::path file = dir / "scenes" / "build.json";
    const Result<Json> read = ReadJsonFile(file);
    if (!read) return Fail("build list " + read.error());
    const Json& doc = *read;
    const std::string label = "build list '" + file.string() + "': ";
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        return Fail(label + "/scenes: expected an array of {\"name\", \"file\"}");
    }
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const Json& e = doc["scenes"][i];
        const std::string at = label + "/scenes/" + std::to_string(i);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
            !e["file"].is_string()) {
            build_.clear();
            return Fail(at + ": expected {\"name\": string, \"file\": string}");
        }
        const std::string sceneName = e["name"].get<std::string>();
        if (sceneName.empty()) {
            build_.clear();
            return Fail(at + "/name: a scene needs a name");
        }
        const std::string sceneFile = e["file"].get<std::string>();
        if (const std::string problem = SceneFileProblem(sceneFile); !problem.empty()) {
            build_.clear();
            return Fail(at + "/file: " + problem);
        }
        build_.push_back({sceneName, sceneFile});
    }
    return {};
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < build_.size(); ++i) {
        if (build_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Fail("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= build_.size()) {
        Fail("Scene with build index " + std::to_string(buildIndex) + " is not in the build list (" +
             std::to_string(build_.size()) + " scenes)");
        return false;
    }
    pending_ = Request{buildIndex, world_->frame() + (world_->inFrame() ? 0 : 1)};
    return true;
}

void SceneManager::ProcessPending() {
    if (!pending_ || pending_->frame >= world_->frame()) return;  // never in the frame that asked
    const int index = pending_->index;
    pending_.reset();
    // A failure is logged and kept in lastError(); the current scene plays on.
    static_cast<void>(LoadSceneNow(index));
}

Result<> SceneManager::LoadSceneNow(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) return Fail("Scene '" + std::string(name) + "' is not in the build list");
    return LoadSceneNow(index);
}

Result<> SceneManager::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= build_.size()) {
        return Fail("Scene with build index " + std::to_string(buildIndex) + " is not in the build list (" +
                    std::to_string(build_.size()) + " scenes)");
    }
    const BuildEntry& entry = build_[static_cast<size_t>(buildIndex)];
    return LoadFile(assets_ / "scenes" / entry.file, entry.name, buildIndex);
}

Result<> SceneManager::LoadSceneFile(const std::filesystem::path& file, std::string sceneName) {
    if (sceneName.empty()) sceneName = file.stem().string();
    return LoadFile(file, sceneName, BuildIndexOf(sceneName));
}

Result<> SceneManager::LoadFile(const std::filesystem::path& file, const std::string& name, int index) {
    const std::string label = file.string();
    // Inside a frame nothing is replayed: the build that follows says why it cannot replace the scene.
    if (!world_->inFrame()) {
        const std::filesystem::path prefabDir = assets_ / "prefabs";
        if (std::shared_ptr<const ScenePlan> plan = PlanFor(label, prefabDir)) {
            // The models it names are read all at once rather than one by one as the build meets them.
            if (prefetch_) prefetch_(plan->modelNames);
            if (ModelsUnchanged(*plan)) return Replay(*plan, label, name, index);
        } else if (LoadKept(file, prefabDir, name, index)) {
            return {};
        }
    }
    Result<ParsedScene> read = ReadScene(file);
    if (!read) return Fail("scene file " + read.error());
    auto recording = std::make_unique<ScenePlan>();
    recording->scene = {file, read->stamp};
    return Replace(read->doc, label, name, index, std::move(recording));
}

std::jthread SceneManager::ReadAhead(std::string_view name) const {
    const int index = BuildIndexOf(name);
    if (index < 0) return {};
    std::filesystem::path file = assets_ / "scenes" / build_[static_cast<size_t>(index)].file;
    return std::jthread([file = std::move(file), cacheDir = cacheDir_] {
        // The record an earlier process kept is what the load will build from: it is read instead of
        // the file. One that cannot be used is left for the load to say so.
        if (!cacheDir.empty()) {
            Result<std::unique_ptr<ScenePlan>> kept =
                ScenePlanFile(cacheDir).Load(file, SceneBuilder::ObjectKeyCount());
            if (kept && *kept) {
                const std::lock_guard lock(PlansMutex());
                ReadAheadPlans()[file.string()] = std::move(*kept);
                return;
            }
        }
        static_cast<void>(ReadScene(file));
    });
}

Result<SceneManager::ParsedScene> SceneManager::ReadScene(const std::filesystem::path& file) {
    // Scene files parsed in this process, by file: a day played again, or a world made again, does not
    // parse its scene again while the file is unchanged.
    const std::optional<FileStamp> stamp = FileStamp::Of(file);
    {
        const std::lock_guard lock(ParsedMutex());
        auto it = Parsed().find(file.string());
        if (stamp && it != Parsed().end() && it->second.stamp == stamp)
            return ParsedScene{it->second.doc, stamp};
    }
    Result<Json> read = ReadJsonFile(file);
    const std::lock_guard lock(ParsedMutex());
    if (!read) {
        Parsed().erase(file.string());
        return engine::Fail(read.error());
    }
    ParsedScene parsed{std::make_shared<const Json>(std::move(read).value()), stamp};
    if (stamp) Parsed()[file.string()] = {stamp, parsed.doc};
    return parsed;
}

void SceneManager::ForgetKeptScenes() {
    {
        const std::lock_guard lock(ParsedMutex());
        Parsed().clear();
    }
    const std::lock_guard lock(PlansMutex());
    Plans().clear();
    ReadAheadPlans().clear();
}

Result<> SceneManager::LoadSceneText(const std::string& text, const std::string& label) {
    Result<Json> doc = ParseJson(text, label);
    if (!doc) return Fail("scene " + doc.error());
    // Not kept: text has no file to tell a change by, so its build is not recorded either.
    return Replace(std::make_shared<const Json>(std::move(doc).value()), label, label, BuildIndexOf(label));
}

Result<std::shared_ptr<const Json>> SceneManager::ModelNodes(const std::string& name) const {
    if (!models_) return engine::Fail("model '" + name + "': no model loader is installed");
    return models_(name);
}

bool SceneManager::IsBuilding(const SceneObject& object) const {
    const SceneObject* o = &object;
    while (o->parent_) o = o->parent_;
    return o == staging_.get();
}

std::shared_ptr<const ScenePlan> SceneManager::PlanFor(const std::string& file,
                                                       const std::filesystem::path& prefabDir) const {
    std::shared_ptr<const ScenePlan> plan;
    {
        const std::lock_guard lock(PlansMutex());
        auto it = Plans().find(file);
        if (it == Plans().end()) return nullptr;
        plan = it->second;
    }
    if (plan->prefabDir != prefabDir || !plan->FilesUnchanged()) return nullptr;
    return plan;
}

bool SceneManager::LoadKept(const std::filesystem::path& file, const std::filesystem::path& prefabDir,
                            const std::string& name, int index) {
    if (cacheDir_.empty()) return false;
    std::unique_ptr<ScenePlan> ahead;
    {
        const std::lock_guard lock(PlansMutex());
        if (auto it = ReadAheadPlans().find(file.string()); it != ReadAheadPlans().end()) {
            ahead = std::move(it->second);
            ReadAheadPlans().erase(it);
        }
    }
    // The models are read on a thread of their own while the record is read and its build replayed;
    // nothing else of the scene's build touches them, and they are checked before the scene is used.
    std::jthread reading;
    const auto readModels = [&](const std::vector<std::string>& names) {
        if (prefetch_) reading = std::jthread([this, names] { prefetch_(names); });
    };
    Result<std::unique_ptr<ScenePlan>> loaded = std::move(ahead);
    if (*loaded && (*loaded)->FilesUnchanged()) {
        readModels((*loaded)->modelNames);
    } else {
        loaded = ScenePlanFile(cacheDir_).Load(file, SceneBuilder::ObjectKeyCount(), readModels);
    }
    if (!loaded) {
        Log::Warning(loaded.error() + "; building the scene from its file");
        return false;
    }
    if (!*loaded || (*loaded)->prefabDir != prefabDir) return false;
    ScenePlan& plan = **loaded;
    const std::string label = file.string();
    LoadContext ctx(*world_, *staging_);
    ctx.SetModelsCheckedLater(true);
    SceneBuilder builder(*world_, prefabDir);
    // A record the world cannot replay (it lacks a type the record names) gives way to the scene file,
    // whose build says what is wrong.
    const std::optional<std::string> problem = Stage(builder, ctx, &plan, nullptr, label);
    if (reading.joinable()) reading.join();
    if (problem) return false;
    for (ScenePlan::ModelTree& m : plan.models) {
        // A model that cannot be read now is reported by the build from the scene file.
        const Result<std::shared_ptr<const Json>> now = ModelNodes(m.name);
        if (!now || ScenePlanFile::TreeHash(**now) != m.hash) {
            staging_->children_.clear();
            return false;
        }
        m.tree = *now;
    }
    {
        const std::lock_guard lock(PlansMutex());
        Plans()[label] = std::move(*loaded);
    }
    Commit(builder, name, index);
    return true;
}

bool SceneManager::ModelsUnchanged(const ScenePlan& plan) const {
    for (const ScenePlan::ModelTree& m : plan.models) {
        const Result<std::shared_ptr<const Json>> now = ModelNodes(m.name);
        if (!now || *now != m.tree) return false;
    }
    return true;
}

std::optional<std::string> SceneManager::Stage(SceneBuilder& builder, LoadContext& ctx, const ScenePlan* plan,
                                               const Json* doc, const std::string& label) {
    try {
        if (plan) {
            builder.Replay(*plan, ctx);
        } else {
            builder.BuildScene(*doc, ctx);
        }
        ctx.RunDeferred();
    } catch (const SceneDataError& e) {
        staging_->children_.clear();  // nothing of it ran a hook; the current scene stays
        return "scene file '" + label + "': " + e.path() + ": " + e.problem();
    } catch (const Json::exception& e) {
        // A guard: every read checks its value first, so this names a check that is missing.
        staging_->children_.clear();
        return "scene file '" + label + "': " + (ctx.path().empty() ? "/" : ctx.path()) +
               ": unexpected value (" + e.what() + ")";
    }
    return std::nullopt;
}

void SceneManager::Commit(const SceneBuilder& builder, const std::string& name, int index) {
    world_->ClearScene();
    std::vector<SceneObject*> roots = world_->AdoptRoots(*staging_);
    for (SceneObject* kept : builder.kept()) world_->KeepAcrossLoads(*kept);
    activeName_ = name;
    activeIndex_ = index;
    ++loadCount_;
    world_->ForEachSubsystem([this](Subsystem& s) { s.OnSceneBuilt(*world_); });
    world_->ActivateNewRoots(roots);
    world_->ForEachSubsystem([this](Subsystem& s) { s.OnSceneLoaded(*world_); });
}

void SceneManager::Keep(std::shared_ptr<const ScenePlan> plan, const std::string& label) {
    {
        const std::lock_guard lock(PlansMutex());
        Plans()[label] = plan;
    }
    if (cacheDir_.empty()) return;
    if (const Result<> stored = ScenePlanFile(cacheDir_).Store(*plan); !stored && !cacheWarned_) {
        // Without the record the next process builds the scene from its file; the game plays on.
        cacheWarned_ = true;
        Log::Warning("Scene build not kept for the next start: " + stored.error());
    }
}

Result<> SceneManager::Replay(const ScenePlan& plan, const std::string& label, const std::string& name,
                              int index) {
    if (world_->inFrame()) {
        return Fail("scene '" + label + "' cannot replace the current scene inside a frame; use LoadScene");
    }
    LoadContext ctx(*world_, *staging_);
    SceneBuilder builder(*world_, assets_ / "prefabs");
    if (std::optional<std::string> problem = Stage(builder, ctx, &plan, nullptr, label))
        return Fail(std::move(*problem));
    Commit(builder, name, index);
    return {};
}

Result<> SceneManager::Replace(const std::shared_ptr<const Json>& shared, const std::string& label,
                               const std::string& name, int index, std::unique_ptr<ScenePlan> recording) {
    if (world_->inFrame()) {
        // Replacing the scene under a running hook would free the caller; that is what LoadScene is for.
        return Fail("scene '" + label + "' cannot replace the current scene inside a frame; use LoadScene");
    }
    const std::filesystem::path prefabDir = assets_ / "prefabs";
    // The models it names are read all at once rather than one by one as the build meets them.
    std::vector<std::string> modelNames = ModelNamesIn(*shared);
    if (prefetch_) prefetch_(modelNames);
    LoadContext ctx(*world_, *staging_);
    SceneBuilder builder(*world_, prefabDir);
    if (recording) {
        recording->doc = shared;
        recording->prefabDir = prefabDir;
        recording->modelNames = std::move(modelNames);
        builder.Record(recording.get());
    }
    if (std::optional<std::string> problem = Stage(builder, ctx, nullptr, shared.get(), label))
        return Fail(std::move(*problem));
    Commit(builder, name, index);
    if (recording) Keep(std::move(recording), label);
    return {};
}

Result<SceneObject*> SceneManager::Instantiate(std::string_view prefab, SceneObject* parent,
                                               std::optional<glm::vec3> position) {
    LoadContext ctx(*world_, *staging_);
    SceneBuilder builder(*world_, assets_ / "prefabs");
    SceneObject* made = nullptr;
    try {
        made = &builder.BuildObject(Json{{"prefab", std::string(prefab)}}, *staging_, ctx);
        if (position) made->transform().SetLocalPosition(*position);
        ctx.SetHolder(made);
        ctx.RunDeferred();
    } catch (const SceneDataError& e) {
        staging_->children_.clear();
        return Fail("prefab '" + std::string(prefab) + "': " + e.path() + ": " + e.problem());
    } catch (const Json::exception& e) {
        staging_->children_.clear();
        return Fail("prefab '" + std::string(prefab) + "': " + (ctx.path().empty() ? "/" : ctx.path()) +
                    ": unexpected value (" + e.what() + ")");
    }
    std::vector<SceneObject*> roots = world_->AdoptRoots(*staging_, parent);
    world_->ActivateNewRoots(roots);
    return made;
}

}  // namespace engine
