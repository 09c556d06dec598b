#include "engine/core/AssetId.h"

#include "engine/core/FieldTraits.h"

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

void FieldTraits<TextureId>::Read(const Json& j, TextureId& v, LoadContext& ctx) {
    ReadAssetName(j, v.name, ctx);
}

void FieldTraits<ClipId>::Read(const Json& j, ClipId& v, LoadContext& ctx) {
    ReadAssetName(j, v.name, ctx);
}

}  // namespace engine
