#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonFwd.h"

namespace engine {

class World;
class SceneObject;

/// A fault in scene data: where (a JSON pointer into the file) and what.
class SceneDataError : public std::runtime_error {
public:
    SceneDataError(std::string path, std::string problem)
        : std::runtime_error(path + ": " + problem), path_(std::move(path)), problem_(std::move(problem)) {}
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
};

/// State of reading one scene or prefab: the JSON path being read, the object whose component is
/// being filled, and the references to resolve once every object exists.
class LoadContext {
public:
    LoadContext(World& world, SceneObject& staging) : world_(&world), staging_(&staging) {}

    World& world() const { return *world_; }
    /// The holder of the objects being built; absolute paths resolve against it.
    SceneObject& staging() const { return *staging_; }
    SceneObject* holder() const { return holder_; }
    void SetHolder(SceneObject* holder) { holder_ = holder; }

    /// While set, the models the data names are not looked up as they are read: a recorded build is
    /// replayed while they are still being read, and its caller checks them before the scene is used.
    void SetModelsCheckedLater(bool later) { modelsCheckedLater_ = later; }
    bool modelsCheckedLater() const { return modelsCheckedLater_; }

    const std::string& path() const { return path_; }
    /// Reading goes on at this JSON path (a recorded build replayed).
    void SetPath(std::string_view path) { path_.assign(path); }  // keeps the room the path has grown to
    [[noreturn]] void Fail(std::string problem) const {
        throw SceneDataError(path_.empty() ? "/" : path_, std::move(problem));
    }

    /// Runs after every object of the file exists; the JSON path and holder are those of now.
    void Defer(std::function<void(LoadContext&)> fixup);
    void RunDeferred();

    /// Object by scene path: "/A/B" from the roots, "B/C" or "../X" from the holder, "." the holder.
    SceneObject* ResolveObject(std::string_view path) const;

    /// Pushes a key or index onto the JSON path for a scope.
    /// A key known to need no escaping (a field or key name of the engine's own tables).
    struct PlainKey {
        std::string_view name;
    };
    class Scope {
    public:
        Scope(LoadContext& ctx, std::string_view key);
        Scope(LoadContext& ctx, PlainKey key) : ctx_(ctx), length_(ctx.path_.size()) {
            ctx.path_ += '/';
            ctx.path_ += key.name;
        }
        Scope(LoadContext& ctx, size_t index);
        ~Scope() { ctx_.path_.resize(length_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& ctx_;
        size_t length_;
    };

private:
    struct Fixup {
        std::string path;
        SceneObject* holder;
        std::function<void(LoadContext&)> run;
    };
    World* world_;
    SceneObject* staging_;
    SceneObject* holder_ = nullptr;
    bool modelsCheckedLater_ = false;
    std::string path_;
    std::vector<Fixup> fixups_;
};

const char* JsonKindName(const Json& j);

}  // namespace engine
