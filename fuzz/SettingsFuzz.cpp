// The settings file on any bytes: the JSON reader and the settings on top of it. A refusal names the
// file; accepted settings are within their documented ranges.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "game/foundation/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Result<engine::Json> doc = engine::ParseJson(text, "settings.json");
    if (!doc) {
        if (doc.error().find("'settings.json'") == std::string::npos) std::abort();
        return 0;
    }
    const engine::Result<game::GameSettings> settings = game::GameSettings::FromJson(*doc, "settings.json");
    if (!settings) {
        if (settings.error().find("'settings.json'") == std::string::npos) std::abort();
        return 0;
    }
    const float fill = settings->adNetwork.fillRate;
    if (!(fill >= 0.0f && fill <= 1.0f) || settings->packageName.empty()) std::abort();
    return 0;
}
