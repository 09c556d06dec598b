/*
 * Turns the asset names of a scene file into typed ids. The three readers share one helper, which
 * takes null as the empty name. A model's name is also looked up at once, unless the context puts
 * that off.
 */
#include "engine/core/AssetId.h"

#include <cctype>

#include "engine/core/FieldTraits.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

void ReadAssetName(const Json& j, std::string& name, LoadContext& ctx) {
    if (j.is_null()) {
        name.clear();
        return;
    }
    if (!j.is_string()) ctx.Fail(std::string("expected an asset name, found ") + JsonKindName(j));
    name = j.get<std::string>();
}

}  // namespace

bool IsPlainAssetName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char ch : name) {
        // isalnum is undefined for negative values, which a char above 0x7F can be.
        const auto u = static_cast<unsigned char>(ch);
        // No slash passes: "car.v2" is accepted, "a/b" is not.
        if (!(std::isalnum(u) || ch == '_' || ch == '-' || ch == '.' || ch == ' ')) return false;
    }
    return name.find("..") == std::string_view::npos;
}

void FieldTraits<TextureId>::Read(const Json& j, TextureId& v, LoadContext& ctx) {
    ReadAssetName(j, v.name, ctx);
}

void FieldTraits<ClipId>::Read(const Json& j, ClipId& v, LoadContext& ctx) {
    ReadAssetName(j, v.name, ctx);
}

void FieldTraits<ModelId>::Read(const Json& j, ModelId& v, LoadContext& ctx) {
    ReadAssetName(j, v.name, ctx);
    if (v.empty() || ctx.modelsCheckedLater()) return;
    if (auto nodes = ctx.world().scenes().ModelNodes(v.name); !nodes) ctx.Fail(nodes.error());
}

}  // namespace engine
