#include "engine/core/AssetId.h"

#include <cctype>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

bool IsPlainAssetName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == ' ')) return false;
    }
    return name.find("..") == std::string_view::npos;
}

void FieldTraits<ModelId>::Read(const Json& j, ModelId& v, LoadContext& ctx) {
    if (j.is_null()) {
        v.name.clear();
        return;
    }
    if (!j.is_string()) ctx.Fail(std::string("expected a model name, found ") + JsonKindName(j));
    v.name = j.get<std::string>();
    if (Result<const Json*> nodes = ctx.world().scenes().ModelNodes(v.name); !nodes) ctx.Fail(nodes.error());
}

}  // namespace engine
