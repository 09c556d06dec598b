#include "engine/core/ScenePlan.h"

#include <nlohmann/json.hpp>

namespace engine {

bool ScenePlan::FilesUnchanged() const {
    // A file that could not be looked at when it was read gives no way to tell a change.
    if (!scene.stamp || FileStamp::Of(scene.path) != scene.stamp) return false;
    for (const File& f : prefabs) {
        if (!f.stamp || FileStamp::Of(f.path) != f.stamp) return false;
    }
    return true;
}

}  // namespace engine
