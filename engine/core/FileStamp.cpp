#include "engine/core/FileStamp.h"

#include <sys/stat.h>

namespace engine {

std::optional<FileStamp> FileStamp::Of(const std::filesystem::path& file) {
    // One stat call: a warm scene load looks at a hundred files, and the size and time asked for apart
    // cost a call each.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.size = static_cast<std::uintmax_t>(info.st_size);
    stamp.changedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace engine
