#include "engine/core/SceneBuilder.h"

#include <map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int kMaxPrefabDepth = 16;
// Deeper trees than any scene needs; the builder recurses once per level.
constexpr int kMaxObjectDepth = 100;

template <class T>
T ReadValue(const Json& j, LoadContext& ctx) {
    T value{};
    FieldTraits<T>::Read(j, value, ctx);
    return value;
}

}  // namespace

/// What a prefab instance's key does to the same key of the prefab's object.
enum class SceneBuilder::Overlay {
    Replace,           ///< the instance's value wins
    ComponentsByType,  ///< the n-th component of a type merges into the n-th of that type; others are added
    ChildrenByName,    ///< a child merges into the prefab's child of its name; others are added
    Expanded,          ///< used up by the expansion itself
};

/// One key of a scene object: its name, how a prefab overlays it, and how it is applied.
struct SceneBuilder::ObjectKey {
    std::string_view name;
    Overlay overlay;
    void (*apply)(SceneBuilder& builder, const Json& value, SceneObject& object, LoadContext& ctx);
};

const std::vector<SceneBuilder::ObjectKey>& SceneBuilder::ObjectKeys() {
    // The one list of object keys, applied in this order once the object exists.
    static const std::vector<ObjectKey> keys = {
        {"prefab", Overlay::Expanded, [](SceneBuilder&, const Json&, SceneObject&, LoadContext&) {}},
        // Read before the object is built: the model's nodes stand among its children.
        {"model", Overlay::Replace, [](SceneBuilder&, const Json&, SceneObject&, LoadContext&) {}},
        {"name", Overlay::Replace,
         [](SceneBuilder&, const Json& j, SceneObject& o, LoadContext& ctx) {
             o.SetName(ReadValue<std::string>(j, ctx));
         }},
        {"tag", Overlay::Replace,
         [](SceneBuilder&, const Json& j, SceneObject& o, LoadContext& ctx) {
             o.SetTag(ReadValue<std::string>(j, ctx));
         }},
        {"active", Overlay::Replace,
         [](SceneBuilder&, const Json& j, SceneObject& o, LoadContext& ctx) {
             o.active_ = ReadValue<bool>(j, ctx);  // no hooks: nothing of the scene runs while it is built
         }},
        {"keepAcrossLoads", Overlay::Replace,
         [](SceneBuilder& b, const Json& j, SceneObject& o, LoadContext& ctx) {
             if (ReadValue<bool>(j, ctx) && o.parent_ == &ctx.staging()) b.kept_.push_back(&o);
         }},
        {"position", Overlay::Replace,
         [](SceneBuilder&, const Json& j, SceneObject& o, LoadContext& ctx) {
             o.transform().SetLocalPosition(ReadValue<glm::vec3>(j, ctx));
         }},
        {"rotation", Overlay::Replace,
         [](SceneBuilder&, const Json& j, SceneObject& o, LoadContext& ctx) {
             o.transform().SetLocalRotation(ReadValue<glm::quat>(j, ctx));
         }},
        {"scale", Overlay::Replace,
         [](SceneBuilder&, const Json& j, SceneObject& o, LoadContext& ctx) {
             o.transform().SetLocalScale(ReadValue<glm::vec3>(j, ctx));
         }},
        {"components", Overlay::ComponentsByType,
         [](SceneBuilder& b, const Json& j, SceneObject& o, LoadContext& ctx) {
             b.BuildComponents(j, o, ctx);
         }},
        {"children", Overlay::ChildrenByName,
         [](SceneBuilder& b, const Json& j, SceneObject& o, LoadContext& ctx) {
             if (!j.is_array())
                 ctx.Fail(std::string("expected an array of objects, found ") + JsonKindName(j));
             for (size_t i = 0; i < j.size(); ++i) {
                 LoadContext::Scope item(ctx, i);
                 b.BuildObject(j[i], o, ctx);
             }
         }},
    };
    return keys;
}

size_t SceneBuilder::ObjectKeyCount() {
    return ObjectKeys().size();
}

const SceneBuilder::ObjectKey* SceneBuilder::FindObjectKey(std::string_view name) {
    for (const ObjectKey& k : ObjectKeys()) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

void SceneBuilder::MergeObjectData(Json& base, const Json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        const ObjectKey* known = FindObjectKey(key);
        // An unknown key is kept, so the built object names it in its error.
        const Overlay overlay = known ? known->overlay : Overlay::Replace;
        const bool bothLists = it->is_array() && base.contains(key) && base[key].is_array();
        if (overlay == Overlay::Expanded) continue;
        if (overlay == Overlay::ComponentsByType && bothLists) {
            Json& mine = base[key];
            std::map<std::string, size_t> seen;  // n-th override of a type merges into the n-th of that type
            for (const Json& c : *it) {
                const std::string type = c.is_object() && c.contains("type") && c["type"].is_string()
                                             ? c["type"].get<std::string>()
                                             : std::string();
                size_t nth = seen[type]++;
                bool merged = false;
                for (Json& m : mine) {
                    // A prefab's component whose "type" is not a string matches nothing; building the
                    // object names it.
                    const bool sameType = m.is_object() && m.contains("type") && m["type"].is_string() &&
                                          m["type"].get_ref<const std::string&>() == type;
                    if (!type.empty() && sameType && nth-- == 0) {
                        for (auto f = c.begin(); f != c.end(); ++f) m[f.key()] = *f;
                        merged = true;
                        break;
                    }
                }
                if (!merged) mine.push_back(c);
            }
        } else if (overlay == Overlay::ChildrenByName && bothLists) {
            Json& mine = base[key];
            for (const Json& c : *it) {
                bool merged = false;
                if (c.is_object() && c.contains("name") && !c.contains("prefab")) {
                    for (Json& m : mine) {
                        if (m.is_object() && m.contains("name") && m["name"] == c["name"]) {
                            MergeObjectData(m, c);
                            merged = true;
                            break;
                        }
                    }
                }
                if (!merged) mine.push_back(c);
            }
        } else {
            base[key] = *it;
        }
    }
}

const Json& SceneBuilder::Prefab(const std::string& name, LoadContext& ctx) {
    auto found = prefabs_.find(name);
    if (found != prefabs_.end()) return found->second;
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        ctx.Fail("bad prefab name '" + name + "'");
    }
    const std::filesystem::path file = prefabDir_ / (name + ".json");
    // Stamped before it is read: a change made while it is read shows as a change next time.
    const std::optional<FileStamp> stamp = plan_ ? FileStamp::Of(file) : std::nullopt;
    Result<Json> data = ReadJsonFile(file);
    if (!data) ctx.Fail("prefab '" + name + "': " + data.error());
    if (!data->is_object()) ctx.Fail("prefab '" + name + "' (" + file.string() + ") is not an object");
    if (plan_) plan_->prefabs.push_back({file, stamp});
    return prefabs_.emplace(name, std::move(data).value()).first->second;
}

Json SceneBuilder::Expand(const Json& object, LoadContext& ctx, int depth) {
    if (depth > kMaxPrefabDepth) ctx.Fail("prefabs nest deeper than " + std::to_string(kMaxPrefabDepth));
    if (!object["prefab"].is_string()) {
        LoadContext::Scope s(ctx, "prefab");
        ctx.Fail(std::string("expected a prefab name, found ") + JsonKindName(object["prefab"]));
    }
    Json base;
    {
        LoadContext::Scope s(ctx, "prefab");
        base = ExpandTree(Prefab(object["prefab"].get<std::string>(), ctx), ctx, depth + 1);
    }
    MergeObjectData(base, object);
    return base;
}

Json SceneBuilder::ExpandTree(const Json& object, LoadContext& ctx, int depth) {
    Json out = object.is_object() && object.contains("prefab") ? Expand(object, ctx, depth) : object;
    if (out.is_object() && out.contains("children") && out["children"].is_array()) {
        for (Json& child : out["children"]) child = ExpandTree(child, ctx, depth + 1);
    }
    return out;
}

void SceneBuilder::BuildScene(const Json& doc, LoadContext& ctx) {
    if (!doc.is_object()) ctx.Fail(std::string("a scene file holds an object, found ") + JsonKindName(doc));
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects" && it.key() != "name") {
            LoadContext::Scope s(ctx, it.key());
            ctx.Fail("unknown key '" + it.key() + "' of a scene");
        }
    }
    LoadContext::Scope s(ctx, "objects");
    if (!doc.contains("objects") || !doc["objects"].is_array()) ctx.Fail("expected an array of objects");
    const Json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        LoadContext::Scope item(ctx, i);
        BuildObject(objects[i], ctx.staging(), ctx);
    }
}

Json SceneBuilder::WithModelNodes(const Json& object, LoadContext& ctx) {
    LoadContext::Scope s(ctx, "model");
    const Json& name = object["model"];
    if (!name.is_string()) ctx.Fail(std::string("expected a model name, found ") + JsonKindName(name));
    Result<std::shared_ptr<const Json>> nodes = world_->scenes().ModelNodes(name.get<std::string>());
    if (!nodes) ctx.Fail(nodes.error());
    if (plan_) {
        bool known = false;
        for (const ScenePlan::ModelTree& m : plan_->models) known = known || m.name == name;
        if (!known) plan_->models.push_back({name.get<std::string>(), *nodes});
    }
    // The nodes stand first among the children, and the object's own data goes over them: a child of
    // the object named like a node adds its components and placement to that node.
    Json out = **nodes;
    MergeObjectData(out, object);
    out.erase("model");
    return out;
}

SceneObject& SceneBuilder::BuildObject(const Json& raw, SceneObject& parent, LoadContext& ctx) {
    if (!raw.is_object()) ctx.Fail(std::string("expected an object, found ") + JsonKindName(raw));
    if (objectDepth_ >= kMaxObjectDepth) {
        ctx.Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    }
    struct Deeper {
        int& depth;
        explicit Deeper(int& d) : depth(++d) {}
        ~Deeper() { --depth; }
    } deeper(objectDepth_);
    // Only a prefab instance or an object on a model needs a copy: the prefab's data or the model's nodes
    // with the object's keys laid over them. Children are built from that copy; nested instances among
    // them are expanded when they are built.
    // Held by pointer: a recording keeps it, and the values it points to, after the object is built.
    std::unique_ptr<Json> expanded;
    const Json* source = &raw;
    if (raw.contains("prefab")) {
        expanded = std::make_unique<Json>(Expand(raw, ctx, 0));
        source = expanded.get();
    }
    if (source->contains("model")) {
        auto withNodes = std::make_unique<Json>(WithModelNodes(*source, ctx));
        expanded = std::move(withNodes);
        source = expanded.get();
    }
    const Json& j = *source;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!FindObjectKey(it.key())) {
            LoadContext::Scope s(ctx, it.key());
            ctx.Fail("unknown key '" + it.key() + "' of an object");
        }
    }
    SceneObject& object = world_->CreateObject("Object", &parent);
    const int parentRecord = plannedParent_;
    if (plan_) {
        ScenePlan::Object& recorded = plan_->objects.emplace_back();
        recorded.parent = parentRecord;
        plan_->AddPath(recorded, ctx.path());
        plannedParent_ = static_cast<int>(plan_->objects.size() - 1);
    }
    const std::vector<ObjectKey>& keys = ObjectKeys();
    for (size_t k = 0; k < keys.size(); ++k) {
        const ObjectKey& key = keys[k];
        const auto value = j.find(key.name);
        if (value == j.end()) continue;
        // Components and children are recorded as they are made.
        if (plan_ && key.overlay == Overlay::Replace)
            plan_->objects[static_cast<size_t>(plannedParent_)].keys.push_back({k, &*value});
        LoadContext::Scope s(ctx, LoadContext::PlainKey{key.name});
        key.apply(*this, *value, object, ctx);
    }
    plannedParent_ = parentRecord;
    if (plan_ && expanded) plan_->copies.push_back(std::move(expanded));
    return object;
}

void SceneBuilder::Replay(const ScenePlan& plan, LoadContext& ctx) {
    const std::vector<ObjectKey>& keys = ObjectKeys();
    std::vector<const ComponentType*> types(plan.types.size(), nullptr);  // found on first use
    std::vector<SceneObject*> made;
    made.reserve(plan.objects.size());
    for (const ScenePlan::Object& p : plan.objects) {
        SceneObject& parent = p.parent < 0 ? ctx.staging() : *made[static_cast<size_t>(p.parent)];
        SceneObject& object = world_->CreateObject("Object", &parent);
        made.push_back(&object);
        ctx.SetPath(plan.PathOf(p));
        for (const ScenePlan::Key& k : p.keys) {
            LoadContext::Scope s(ctx, LoadContext::PlainKey{keys[k.key].name});
            keys[k.key].apply(*this, *k.value, object, ctx);
        }
        if (p.components.empty()) continue;
        LoadContext::Scope list(ctx, "components");
        for (const ScenePlan::Component& c : p.components) {
            LoadContext::Scope item(ctx, c.index);
            ReplayComponent(plan, c, types, object, ctx);
        }
    }
    ctx.SetPath({});
}

void SceneBuilder::ReplayComponent(const ScenePlan& plan, const ScenePlan::Component& c,
                                   std::vector<const ComponentType*>& types, SceneObject& object,
                                   LoadContext& ctx) {
    const ComponentType*& type = types[c.type];
    if (!type) type = world_->registry().Find(plan.types[c.type]);
    if (!type) {
        LoadContext::Scope ts(ctx, "type");
        ctx.Fail("unknown component type '" + plan.types[c.type] + "'");
    }
    Component* component = world_->registry().Create(*type, object);
    ctx.SetHolder(&object);
    if (c.enabled) {
        LoadContext::Scope es(ctx, "enabled");
        component->enabled_ = ReadValue<bool>(*c.enabled, ctx);
    }
    const auto& entries = type->fields.entries();
    for (const ScenePlan::Field& f : c.fields) {
        // The index is checked against the name: the table is the same type's in another world.
        const auto* e = f.entry < entries.size() && *f.key == entries[f.entry].name
                            ? &entries[f.entry]
                            : type->fields.Find(*f.key);
        if (!e) {
            LoadContext::Scope fs(ctx, *f.key);
            ctx.Fail("unknown field '" + *f.key + "' of " + type->name);
        }
        LoadContext::Scope fs(ctx, LoadContext::PlainKey{e->name});  // a field's name is an identifier
        e->read(*e, *component, *f.value, ctx);
    }
    type->StampFields(*component);
}

void SceneBuilder::BuildComponents(const Json& list, SceneObject& object, LoadContext& ctx) {
    if (!list.is_array())
        ctx.Fail(std::string("expected an array of components, found ") + JsonKindName(list));
    for (size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope item(ctx, i);
        const Json& c = list[i];
        if (!c.is_object()) ctx.Fail(std::string("expected a component object, found ") + JsonKindName(c));
        if (!c.contains("type") || !c["type"].is_string()) {
            LoadContext::Scope ts(ctx, "type");
            ctx.Fail("a component needs a \"type\" string");
        }
        const std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = world_->registry().Find(typeName);
        if (!type) {
            LoadContext::Scope ts(ctx, "type");
            ctx.Fail("unknown component type '" + typeName + "'");
        }
        Component* component = world_->registry().Create(*type, object);
        ctx.SetHolder(&object);
        if (c.contains("enabled")) {
            LoadContext::Scope es(ctx, "enabled");
            component->enabled_ = ReadValue<bool>(c["enabled"], ctx);
        }
        type->fields.ReadObject(*component, c, ctx, typeName, {"type", "enabled"});
        type->StampFields(*component);
        if (plan_) Note(*type, c, i);
    }
}

void SceneBuilder::Note(const ComponentType& type, const Json& c, size_t index) {
    ScenePlan::Component planned{index, plan_->types.size(), nullptr, {}};
    const auto [known, added] = plannedTypes_.try_emplace(&type, planned.type);
    if (added) plan_->types.push_back(type.name);
    planned.type = known->second;
    const auto& entries = type.fields.entries();
    for (auto it = c.begin(); it != c.end(); ++it) {
        const std::string& key = it.key();
        if (key == "enabled") {
            planned.enabled = &it.value();
        } else if (key != "type") {
            // Read without a fault just now, so the field is in the table.
            const size_t entry = static_cast<size_t>(type.fields.Find(key) - entries.data());
            planned.fields.push_back({&key, &it.value(), entry});
        }
    }
    plan_->objects[static_cast<size_t>(plannedParent_)].components.push_back(std::move(planned));
}

}  // namespace engine
