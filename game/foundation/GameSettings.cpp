#include "game/foundation/GameSettings.h"

#include "engine/core/SceneManager.h"
#include "engine/kit/ads/AdSettingsJson.h"

namespace game {
namespace {

bool ReadText(const engine::Json& section, const char* sectionName, const char* key, std::string& out,
              const std::filesystem::path& file, std::string& error) {
    const std::string where = "settings file '" + file.string() + "': " + sectionName + "." + key;
    if (!section.contains(key)) {
        error = where + " is missing";
        return false;
    }
    if (!section[key].is_string() || section[key].get<std::string>().empty()) {
        error = where + " must be a non-empty string";
        return false;
    }
    out = section[key].get<std::string>();
    return true;
}

}  // namespace

bool GameSettings::Load(const std::filesystem::path& file, GameSettings& out, std::string& error) {
    engine::Json doc;
    if (engine::LoadResult r = engine::ReadJsonFile(file, doc); !r) {
        error = "settings file " + r.error;
        return false;
    }
    if (!doc.is_object() || !doc.contains("store") || !doc["store"].is_object()) {
        error = "settings file '" + file.string() + "': store is missing or not an object";
        return false;
    }
    const engine::Json& store = doc["store"];
    GameSettings s;
    if (!ReadText(store, "store", "packageName", s.packageName, file, error) ||
        !ReadText(store, "store", "moreAppsUrl", s.moreAppsUrl, file, error) ||
        !ReadText(store, "store", "appDetailsUrl", s.appDetailsUrl, file, error)) {
        return false;
    }
    if (doc.contains("adNetwork")) {
        if (std::string problem = engine::ads::ReadAdSettings(doc["adNetwork"], s.adNetwork);
            !problem.empty()) {
            error = "settings file '" + file.string() + "': adNetwork: " + problem;
            return false;
        }
    }
    out = std::move(s);
    return true;
}

}  // namespace game
