#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/kit/ads/AdSettings.h"

namespace engine::ads {

/// Reads the SDK's settings from a JSON object (the "ads" block of the settings file). Keys left out
/// keep their values in `out`. Returns an empty string, or one message naming the key and the problem;
/// `out` is unchanged on failure.
std::string ReadAdSettings(const nlohmann::json& j, AdSettings& out);

}  // namespace engine::ads
