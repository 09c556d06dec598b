#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneData.h"
#include "engine/core/ScenePlan.h"

namespace engine {

class SceneObject;
class World;
struct ComponentType;

/// Builds scene objects from scene data into a holder, expanding prefabs. Runs no hooks; the caller
/// resolves references (LoadContext::RunDeferred) and activates the result.
class SceneBuilder {
public:
    SceneBuilder(World& world, std::filesystem::path prefabDir)
        : world_(&world), prefabDir_(std::move(prefabDir)) {}

    /// Builds every entry of doc["objects"] as a root under the context's staging holder.
    void BuildScene(const Json& doc, LoadContext& ctx);
    /// Builds one object (a prefab reference is expanded) under `parent`.
    SceneObject& BuildObject(const Json& object, SceneObject& parent, LoadContext& ctx);
    /// The object data of a prefab with its own prefab references expanded.
    const Json& Prefab(const std::string& name, LoadContext& ctx);
    /// Writes down what the builds that follow do, into `plan` (its prefabs, models and objects).
    void Record(ScenePlan* plan) { plan_ = plan; }
    /// Makes the objects a recorded build made, under the context's staging holder, as that build made
    /// them: the same objects, keys and components in the same order, from the same data.
    void Replay(const ScenePlan& plan, LoadContext& ctx);
    /// Objects marked "keepAcrossLoads" among the roots just built.
    const std::vector<SceneObject*>& kept() const { return kept_; }

    /// How many keys a scene object may carry (what a record's key indices lie below).
    static size_t ObjectKeyCount();

    /// Overlays a prefab instance's keys onto the prefab's object data (see ObjectKeys()).
    static void MergeObjectData(Json& base, const Json& over);

private:
    enum class Overlay;
    struct ObjectKey;
    /// Every key a scene object may carry, in the order the builder applies them.
    static const std::vector<ObjectKey>& ObjectKeys();
    static const ObjectKey* FindObjectKey(std::string_view name);
    void BuildComponents(const Json& list, SceneObject& object, LoadContext& ctx);
    /// Records the component just read from `c`, the index-th of its object (a recording only).
    void Note(const ComponentType& type, const Json& c, size_t index);
    void ReplayComponent(const ScenePlan& plan, const ScenePlan::Component& c,
                         std::vector<const ComponentType*>& types, SceneObject& object, LoadContext& ctx);
    /// A prefab instance: its prefab's data, expanded, with the instance's keys laid over it.
    Json Expand(const Json& instance, LoadContext& ctx, int depth);
    /// Prefab data with every prefab it refers to expanded, so instances' overrides find children by
    /// their final names.
    Json ExpandTree(const Json& object, LoadContext& ctx, int depth);
    /// The object with its model's nodes as children (the "model" key read and removed).
    Json WithModelNodes(const Json& object, LoadContext& ctx);

    World* world_;
    std::filesystem::path prefabDir_;
    std::map<std::string, Json> prefabs_;
    std::vector<SceneObject*> kept_;
    int objectDepth_ = 0;  // of the object being built
    ScenePlan* plan_ = nullptr;
    int plannedParent_ = -1;  // the recorded object whose keys are being applied
    std::unordered_map<const ComponentType*, size_t> plannedTypes_;  // index into plan_->types
};

}  // namespace engine
