/*
 * Turns the settings JSON into a GameSettings value or an error text about the first fault found.
 * Load reads the file and passes the document to FromJson, which insists on the store block and
 * reads the adNetwork and ads blocks only when they are present. Helpers check single texts and
 * advert units, and their errors are passed up unchanged, so a caller gets either complete
 * settings or an error.
 */
#include "game/foundation/GameSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/kit/ads/AdSettingsJson.h"

namespace game {
namespace {

engine::Result<std::string> ReadText(const engine::Json& section, const char* sectionName, const char* key,
                                     const std::filesystem::path& file) {
    // Shared start of both error texts, for example "settings file 'a.json': store.packageName"
    // followed by " is missing".
    const std::string where = "settings file '" + file.string() + "': " + sectionName + "." + key;
    if (!section.contains(key)) return engine::Fail(where + " is missing");
    // The type test must come first: get<std::string>() throws on a number or an object, and the
    // || keeps it from being reached.
    if (!section[key].is_string() || section[key].get<std::string>().empty()) {
        return engine::Fail(where + " must be a non-empty string");
    }
    return section[key].get<std::string>();
}

// Upper-case A to F is refused, as is any length other than 32.
bool IsUnitId(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

engine::Result<AdUnitSettings> ReadAdUnits(const engine::Json& ads, const std::filesystem::path& file) {
    if (!ads.is_object()) return engine::Fail("settings file '" + file.string() + "': ads must be an object");
    AdUnitSettings out;
    // Pairs each JSON key with the member it fills, so one loop body checks all four units; a new
    // unit needs only a new pair. The first bad one ends the loop.
    for (auto [key, member] : {std::pair{"bannerUnit", &AdUnitSettings::banner},
                               std::pair{"menuInterstitialUnit", &AdUnitSettings::menuInterstitial},
                               std::pair{"gameplayInterstitialUnit", &AdUnitSettings::gameplayInterstitial},
                               std::pair{"rewardedVideoUnit", &AdUnitSettings::rewardedVideo}}) {
        engine::Result<std::string> unit = ReadText(ads, "ads", key, file);
        if (!unit) return engine::Fail(unit.error());
        if (!IsUnitId(*unit)) {
            return engine::Fail("settings file '" + file.string() + "': ads." + key +
                                " must be 32 lowercase hexadecimal digits");
        }
        out.*member = std::move(*unit);
    }
    // Free text, so it must be non-empty but skips the unit id check.
    engine::Result<std::string> keywords = ReadText(ads, "ads", "rewardedVideoKeywords", file);
    if (!keywords) return engine::Fail(keywords.error());
    out.rewardedVideoKeywords = std::move(*keywords);
    return out;
}

}  // namespace

engine::Result<GameSettings> GameSettings::Load(const std::filesystem::path& file) {
    const engine::Result<engine::Json> read = engine::ReadJsonFile(file);
    if (!read) return engine::Fail("settings file " + read.error());
    return FromJson(*read, file);
}

engine::Result<GameSettings> GameSettings::FromJson(const engine::Json& doc,
                                                    const std::filesystem::path& file) {
    // contains has to precede the lookup, because operator[] on a const JSON object must not be
    // given an absent key.
    if (!doc.is_object() || !doc.contains("store") || !doc["store"].is_object()) {
        return engine::Fail("settings file '" + file.string() + "': store is missing or not an object");
    }
    const engine::Json& store = doc["store"];
    GameSettings s;
    for (auto [key, member] : {std::pair{"packageName", &GameSettings::packageName},
                               std::pair{"moreAppsUrl", &GameSettings::moreAppsUrl},
                               std::pair{"appDetailsUrl", &GameSettings::appDetailsUrl}}) {
        engine::Result<std::string> text = ReadText(store, "store", key, file);
        if (!text) return engine::Fail(text.error());
        s.*member = std::move(*text);
    }
    if (doc.contains("adNetwork")) {
        // Fills s.adNetwork in place; on failure s is dropped with the return, so partly read
        // values do not get out.
        if (engine::Result<> ads = engine::ads::ReadAdSettings(doc["adNetwork"], s.adNetwork); !ads) {
            return engine::Fail("settings file '" + file.string() + "': adNetwork: " + ads.error());
        }
    }
    if (doc.contains("ads")) {
        engine::Result<AdUnitSettings> units = ReadAdUnits(doc["ads"], file);
        if (!units) return engine::Fail(units.error());
        s.adUnits = std::move(*units);
    }
    return s;
}

}  // namespace game
