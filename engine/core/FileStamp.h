#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

/// A file's size and last change, to tell whether it is still the file that was read: what the
/// process keeps of a scene, prefab or model file stands for it while its stamp is unchanged.
struct FileStamp {
    std::uintmax_t size = 0;
    int64_t changedNs = 0;  ///< last modification, in nanoseconds since the epoch

    bool operator==(const FileStamp&) const = default;

    /// Both from one look at the file; nothing when it cannot be looked at (no such file).
    static std::optional<FileStamp> Of(const std::filesystem::path& file);
};

}  // namespace engine
