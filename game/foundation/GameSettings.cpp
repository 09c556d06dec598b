#include "game/foundation/GameSettings.h"

#include <algorithm>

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

bool IsUnitId(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool ReadUnit(const engine::Json& ads, const char* key, std::string& out, const std::filesystem::path& file,
              std::string& error) {
    if (!ReadText(ads, "ads", key, out, file, error)) return false;
    if (IsUnitId(out)) return true;
    error = "settings file '" + file.string() + "': ads." + key + " must be 32 lowercase hexadecimal digits";
    return false;
}

bool ReadAdUnits(const engine::Json& ads, AdUnitSettings& out, const std::filesystem::path& file,
                 std::string& error) {
    if (!ads.is_object()) {
        error = "settings file '" + file.string() + "': ads must be an object";
        return false;
    }
    return ReadUnit(ads, "bannerUnit", out.banner, file, error) &&
           ReadUnit(ads, "menuInterstitialUnit", out.menuInterstitial, file, error) &&
           ReadUnit(ads, "gameplayInterstitialUnit", out.gameplayInterstitial, file, error) &&
           ReadUnit(ads, "rewardedVideoUnit", out.rewardedVideo, file, error) &&
           ReadText(ads, "ads", "rewardedVideoKeywords", out.rewardedVideoKeywords, file, error);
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
    if (doc.contains("ads") && !ReadAdUnits(doc["ads"], s.adUnits, file, error)) return false;
    out = std::move(s);
    return true;
}

}  // namespace game
