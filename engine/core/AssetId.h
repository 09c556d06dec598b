#pragma once

#include <string>
#include <string_view>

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

/// Models: the file stem of a glTF binary under assets/models ("car" is assets/models/car.glb).
struct ModelId {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const ModelId&) const = default;
};

/// A name that stays a plain file stem inside its asset folder: letters, digits, '_', '-', '.', ' ', and
/// no "..". Asset names come from scene files, so nothing else may reach a path.
bool IsPlainAssetName(std::string_view name);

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

/// A model named in a scene is loaded while the scene is read, so a bad file fails the scene's load.
template <>
struct FieldTraits<ModelId> {
    static void Read(const Json& j, ModelId& v, LoadContext& ctx);
    static void Stamp(ModelId&, const char*) {}
};

}  // namespace engine
