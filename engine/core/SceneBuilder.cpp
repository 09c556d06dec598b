#include "engine/core/SceneBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int kMaxPrefabDepth = 16;
const char* const kObjectKeys[] = {"name",  "tag",        "active",   "position",        "rotation",
                                   "scale", "components", "children", "keepAcrossLoads", "prefab",
                                   "model"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys) {
        if (key == k) return true;
    }
    return false;
}

}  // namespace

void MergeObjectData(Json& base, const Json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        if (key == "prefab") continue;
        if (key == "components" && it->is_array() && base.contains("components") &&
            base["components"].is_array()) {
            Json& mine = base["components"];
            std::map<std::string, size_t> seen;  // n-th override of a type merges into the n-th of that type
            for (const Json& c : *it) {
                const std::string type = c.is_object() && c.contains("type") && c["type"].is_string()
                                             ? c["type"].get<std::string>()
                                             : std::string();
                size_t nth = seen[type]++;
                bool merged = false;
                for (Json& m : mine) {
                    if (!type.empty() && m.is_object() && m.value("type", std::string()) == type &&
                        nth-- == 0) {
                        for (auto f = c.begin(); f != c.end(); ++f) m[f.key()] = *f;
                        merged = true;
                        break;
                    }
                }
                if (!merged) mine.push_back(c);
            }
        } else if (key == "children" && it->is_array() && base.contains("children") &&
                   base["children"].is_array()) {
            Json& mine = base["children"];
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
    Json data;
    if (LoadResult r = ReadJsonFile(file, data); !r) ctx.Fail("prefab '" + name + "': " + r.error);
    if (!data.is_object()) ctx.Fail("prefab '" + name + "' (" + file.string() + ") is not an object");
    return prefabs_.emplace(name, std::move(data)).first->second;
}

Json SceneBuilder::Expand(const Json& object, LoadContext& ctx, int depth) {
    if (!object.is_object() || !object.contains("prefab")) return object;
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
    Json out = Expand(object, ctx, depth);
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
    Result<const Json*> nodes = world_->scenes().ModelNodes(name.get<std::string>());
    if (!nodes) ctx.Fail(nodes.error());
    // The nodes stand first among the children, and the object's own data goes over them: a child of
    // the object named like a node adds its components and placement to that node.
    Json out = **nodes;
    MergeObjectData(out, object);
    out.erase("model");
    return out;
}

SceneObject& SceneBuilder::BuildObject(const Json& raw, SceneObject& parent, LoadContext& ctx) {
    if (!raw.is_object()) ctx.Fail(std::string("expected an object, found ") + JsonKindName(raw));
    Json j = raw.contains("prefab") ? ExpandTree(raw, ctx, 0) : raw;
    if (j.contains("model")) j = WithModelNodes(j, ctx);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!IsObjectKey(it.key())) {
            LoadContext::Scope s(ctx, it.key());
            ctx.Fail("unknown key '" + it.key() + "' of an object");
        }
    }
    std::string name = "Object";
    if (j.contains("name")) {
        LoadContext::Scope s(ctx, "name");
        FieldTraits<std::string>::Read(j["name"], name, ctx);
    }
    SceneObject& object = world_->CreateObject(name, &parent);
    if (j.contains("tag")) {
        LoadContext::Scope s(ctx, "tag");
        FieldTraits<std::string>::Read(j["tag"], object.tag_, ctx);
    }
    if (j.contains("active")) {
        LoadContext::Scope s(ctx, "active");
        FieldTraits<bool>::Read(j["active"], object.active_, ctx);
    }
    if (j.contains("keepAcrossLoads")) {
        LoadContext::Scope s(ctx, "keepAcrossLoads");
        bool keep = false;
        FieldTraits<bool>::Read(j["keepAcrossLoads"], keep, ctx);
        if (keep && &parent == &ctx.staging()) kept_.push_back(&object);
    }
    Transform& t = object.transform();
    if (j.contains("position")) {
        LoadContext::Scope s(ctx, "position");
        glm::vec3 p;
        FieldTraits<glm::vec3>::Read(j["position"], p, ctx);
        t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
        LoadContext::Scope s(ctx, "rotation");
        glm::quat q;
        FieldTraits<glm::quat>::Read(j["rotation"], q, ctx);
        t.SetLocalRotation(q);
    }
    if (j.contains("scale")) {
        LoadContext::Scope s(ctx, "scale");
        glm::vec3 sc;
        FieldTraits<glm::vec3>::Read(j["scale"], sc, ctx);
        t.SetLocalScale(sc);
    }
    if (j.contains("components")) {
        LoadContext::Scope s(ctx, "components");
        const Json& list = j["components"];
        if (!list.is_array())
            ctx.Fail(std::string("expected an array of components, found ") + JsonKindName(list));
        for (size_t i = 0; i < list.size(); ++i) {
            LoadContext::Scope item(ctx, i);
            const Json& c = list[i];
            if (!c.is_object())
                ctx.Fail(std::string("expected a component object, found ") + JsonKindName(c));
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
                bool enabled = true;
                FieldTraits<bool>::Read(c["enabled"], enabled, ctx);
                component->enabled_ = enabled;
            }
            type->fields.ReadObject(*component, c, ctx, typeName, {"type", "enabled"});
            type->StampFields(*component);
        }
    }
    if (j.contains("children")) {
        LoadContext::Scope s(ctx, "children");
        const Json& list = j["children"];
        if (!list.is_array())
            ctx.Fail(std::string("expected an array of objects, found ") + JsonKindName(list));
        for (size_t i = 0; i < list.size(); ++i) {
            LoadContext::Scope item(ctx, i);
            BuildObject(list[i], object, ctx);
        }
    }
    return object;
}

}  // namespace engine
