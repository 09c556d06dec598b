#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Result.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

/// Baked navigation meshes kept in files under the key of what they were baked from, so a scene that
/// has not changed is not baked again by the next process. A file that does not read back whole and
/// unchanged (cut short, altered, of another format) is refused; the next bake writes it anew.
class NavDiskCache {
public:
    explicit NavDiskCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

    /// The user's cache folder for baked meshes: $XDG_CACHE_HOME/errandcity/navmesh, or
    /// ~/.cache/errandcity/navmesh.
    static std::filesystem::path DefaultDir();

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path FileFor(uint64_t key) const;

    /// The mesh kept under the key; null when none is kept; a failure naming the file when it is damaged.
    Result<std::shared_ptr<const NavMeshData>> Load(uint64_t key) const;
    /// Keeps the mesh under its key: written beside, then moved into place, so a file is whole or
    /// absent. The oldest files beyond a few are removed.
    Result<> Store(const NavMeshData& mesh) const;

private:
    std::filesystem::path dir_;
};

}  // namespace engine
