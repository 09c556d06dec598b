#include "engine/core/ScenePlan.h"

#include <nlohmann/json.hpp>

namespace engine {

bool ScenePlan::PrefabsUnchanged() const {
    for (const File& f : prefabs) {
        // A file that could not be looked at when it was read gives no way to tell a change.
        if (!f.stamp || FileStamp::Of(f.path) != f.stamp) return false;
    }
    return true;
}

}  // namespace engine
