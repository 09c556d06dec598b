#pragma once

#include <string>

#include "engine/core/FieldTraitsFwd.h"

namespace engine {

/// Assets are named in scene files and in code by id; the module that owns the kind resolves it.
/// Textures and sprites: the file stem under assets/sprites (or a generated texture's name).
struct TextureId {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TextureId&) const = default;
};

/// Audio clips: the name in the clip table (clips are synthesized at start).
struct ClipId {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const ClipId&) const = default;
};

/// An asset id is written as its name, or null for none.
template <>
struct FieldTraits<TextureId> {
    static void Read(const Json& j, TextureId& v, LoadContext& ctx);
    static void Stamp(TextureId&, const char*) {}
};
template <>
struct FieldTraits<ClipId> {
    static void Read(const Json& j, ClipId& v, LoadContext& ctx);
    static void Stamp(ClipId&, const char*) {}
};

}  // namespace engine
