#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/render/Model.h"

namespace engine {

/// Models read from .glb files, kept in files in the game's own layout, so that a later process of the
/// same build takes a model whose file is unchanged without parsing the file again. A kept model stands
/// for the content of its .glb file (its hash); one of another build or format, or for other content,
/// is not used, and one cut short or altered is refused.
class ModelFile {
public:
    explicit ModelFile(std::filesystem::path dir) : dir_(std::move(dir)) {}

    /// The user's cache folder for models: <the user's cache>/errandcity/models.
    static std::filesystem::path DefaultDir();

    std::filesystem::path FileFor(const std::filesystem::path& glb) const;
    /// The model kept for the .glb file while its content hashes to `content`; nothing when none is
    /// kept for it; a failure naming the kept file when it is damaged. Part ids are 0, as read.
    Result<std::optional<Model>> Load(const std::filesystem::path& glb, uint64_t content) const;
    /// Keeps the model read from the .glb file of that content: the file is whole or absent.
    Result<> Store(const std::filesystem::path& glb, uint64_t content, const Model& model) const;

private:
    std::filesystem::path dir_;
};

}  // namespace engine
