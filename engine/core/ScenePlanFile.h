#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/core/Result.h"
#include "engine/core/ScenePlan.h"

namespace engine {

/// Recorded scene builds kept in files, so that a new process makes a scene it built before from the
/// record instead of parsing its file and expanding its prefabs and models again. A record stands for
/// the build while the program, the scene file's and prefab files' content and the models' node trees
/// are those it was made from; anything else about it (another format, cut short, altered) refuses it.
class ScenePlanFile {
public:
    explicit ScenePlanFile(std::filesystem::path dir) : dir_(std::move(dir)) {}

    /// The user's cache folder for scene records: <the user's cache>/errandcity/scenes.
    static std::filesystem::path DefaultDir();

    const std::filesystem::path& dir() const { return dir_; }
    /// The record file of the scene file `scene`.
    std::filesystem::path FileFor(const std::filesystem::path& scene) const;

    /// Called with the models a record names once its files are found unchanged, before the rest of
    /// it is read (to read the models meanwhile).
    using ModelsNamed = std::function<void(const std::vector<std::string>& names)>;

    /// The record of the scene file's build, its scene and prefab files checked against their content
    /// now; its models' trees are left to the caller to check (ModelTree::hash). Null when none is kept
    /// or it no longer stands for the files; a failure naming the record file when it is damaged.
    /// `keyCount` is the number of object keys a record may refer to.
    Result<std::unique_ptr<ScenePlan>> Load(const std::filesystem::path& scene, size_t keyCount,
                                            const ModelsNamed& modelsNamed = {}) const;
    /// Keeps the record of a build; nothing is kept when its files have changed since they were read.
    /// The oldest records beyond a few are removed.
    Result<> Store(const ScenePlan& plan) const;

    /// The hash a model's node tree is checked by.
    static uint64_t TreeHash(const Json& tree);

private:
    std::filesystem::path dir_;
};

}  // namespace engine
