#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileStamp.h"
#include "engine/core/JsonFwd.h"

namespace engine {

/// What building a scene file did, kept so that loading the same scene again does it again without
/// expanding its prefabs and models once more: every object in the order it was made, with the data each
/// of its keys was applied from. It holds the scene's document and the expanded copies those point into.
/// It stands for the build only while the files it was made from are unchanged (see SceneBuilder).
struct ScenePlan {
    struct Key {
        size_t key;         ///< index into the builder's list of object keys
        const Json* value;  ///< in the document or in one of `copies`
    };
    struct Field {
        const std::string* key;  ///< the field's name, a key of the component's data
        const Json* value;
        size_t entry;  ///< index of the field in its type's table
    };
    struct Component {
        size_t index;               ///< in the object's list of components
        size_t type;                ///< index into `types`
        const Json* enabled;        ///< null when the data does not say
        std::vector<Field> fields;  ///< in the order they were read
    };
    struct Object {
        int parent;  ///< index of an earlier object; -1 for a root
        /// The JSON path of the object's data, for messages and fixups: where it lies in `paths`.
        uint32_t pathAt = 0, pathSize = 0;
        std::vector<Key> keys;  ///< in the order they were applied, but for components and children
        std::vector<Component> components;  ///< made after the keys; children are objects of their own
    };
    struct File {
        std::filesystem::path path;
        std::optional<FileStamp> stamp;  ///< as it was before it was read
    };
    struct ModelTree {
        std::string name;
        std::shared_ptr<const Json> tree;  ///< null in a record read from a file, until checked
        uint64_t hash = 0;                 ///< of the tree, in a record read from a file
    };

    File scene;                       ///< the scene file the build read
    std::shared_ptr<const Json> doc;  ///< null in a record read from a file
    std::filesystem::path prefabDir;
    std::vector<std::unique_ptr<Json>> copies;
    std::vector<std::string> fieldNames;  ///< what `Field::key` points to in a record read from a file
    std::vector<Object> objects;
    std::string paths;               ///< the objects' paths one after another: one text rather than one each
    std::vector<std::string> types;  ///< component type names, each once
    std::vector<File> prefabs;
    std::vector<ModelTree> models;        ///< every model whose nodes the build laid under an object
    std::vector<std::string> modelNames;  ///< the models the scene's objects name, for reading ahead

    std::string_view PathOf(const Object& o) const {
        return std::string_view(paths).substr(o.pathAt, o.pathSize);
    }
    /// Appends the next object's path.
    void AddPath(Object& o, std::string_view path) {
        o.pathAt = static_cast<uint32_t>(paths.size());
        o.pathSize = static_cast<uint32_t>(path.size());
        paths += path;
    }

    /// True while the scene file and every prefab file are as they were read.
    bool FilesUnchanged() const;
};

}  // namespace engine
