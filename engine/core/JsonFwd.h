#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Scene, prefab and settings data. Only code that reads or writes JSON includes <nlohmann/json.hpp>.
using Json = nlohmann::json;

}  // namespace engine
