#include "engine/core/ScenePlan.h"

#include <nlohmann/json.hpp>

namespace engine {

bool ScenePlan::Stamp(const std::filesystem::path& path, File& out) {
    std::error_code sizeError, timeError;
    out.path = path;
    out.size = std::filesystem::file_size(path, sizeError);
    out.time = std::filesystem::last_write_time(path, timeError);
    return !sizeError && !timeError;
}

bool ScenePlan::PrefabsUnchanged() const {
    for (const File& f : prefabs) {
        File now;
        if (!Stamp(f.path, now) || now.size != f.size || now.time != f.time) return false;
    }
    return true;
}

}  // namespace engine
