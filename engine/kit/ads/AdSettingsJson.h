#pragma once

#include "engine/core/JsonFwd.h"
#include "engine/core/Result.h"
#include "engine/kit/ads/AdSettings.h"

namespace engine::ads {

/// Reads the SDK's settings from a JSON object (the "adNetwork" block of the settings file). Keys left
/// out keep their values in `out`. A failure names the key and the problem; `out` is then unchanged.
Result<> ReadAdSettings(const Json& j, AdSettings& out);

}  // namespace engine::ads
