#include "engine/kit/ads/AdSettingsJson.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace engine::ads {

namespace {

using Json = nlohmann::json;

struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float Number(const Json& v, float lo, float hi) {
    if (!v.is_number()) throw Bad("expected a number");
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi))
        throw Bad("must lie within " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<float>(d);
}

std::string Text(const Json& v) {
    if (!v.is_string()) throw Bad("expected a string");
    return v.get<std::string>();
}

DelayRange Delay(const Json& v) {
    if (!v.is_array() || v.size() != 2) throw Bad("expected [min, max] seconds");
    const DelayRange d{Number(v[0], 0.0f, 3600.0f), Number(v[1], 0.0f, 3600.0f)};
    if (d.min > d.max) throw Bad("min is above max");
    return d;
}

template <class E>
E Choice(const Json& v, const std::map<std::string, E>& names) {
    const std::string s = Text(v);
    auto it = names.find(s);
    if (it == names.end()) {
        std::string known;
        for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + name;
        throw Bad("unknown value '" + s + "' (one of " + known + ")");
    }
    return it->second;
}

}  // namespace

std::string ReadAdSettings(const Json& j, AdSettings& out) {
    if (!j.is_object()) return "ad settings: expected an object";
    AdSettings s = out;
    using Reader = std::function<void(const Json&)>;
    const std::map<std::string, Reader> readers = {
        {"seed",
         [&](const Json& v) {
             if (v.is_null())
                 s.seed.reset();
             else if (v.is_number_unsigned() && v.get<uint64_t>() <= 0xffffffffu)
                 s.seed = v.get<uint32_t>();
             else
                 throw Bad("expected a whole number from 0 to 4294967295, or null");
         }},
        {"fillRate", [&](const Json& v) { s.fillRate = Number(v, 0.0f, 1.0f); }},
        {"initDelay", [&](const Json& v) { s.initDelay = Delay(v); }},
        {"loadDelay", [&](const Json& v) { s.loadDelay = Delay(v); }},
        {"noFillText", [&](const Json& v) { s.noFillText = Text(v); }},
        {"playFailureRate", [&](const Json& v) { s.playFailureRate = Number(v, 0.0f, 1.0f); }},
        {"playFailureText", [&](const Json& v) { s.playFailureText = Text(v); }},
        {"viewer",
         [&](const Json& v) {
             s.viewer =
                 Choice<AdViewer>(v, {{"simulated", AdViewer::Simulated}, {"player", AdViewer::Player}});
         }},
        {"videoChoice",
         [&](const Json& v) {
             s.videoChoice = Choice<VideoChoice>(
                 v, {{"watchToEnd", VideoChoice::WatchToEnd}, {"closeEarly", VideoChoice::CloseEarly}});
         }},
        {"videoSeconds", [&](const Json& v) { s.videoSeconds = Number(v, 0.0f, 3600.0f); }},
        {"closeEarlyAfter", [&](const Json& v) { s.closeEarlyAfter = Number(v, 0.0f, 3600.0f); }},
        {"interstitialSeconds", [&](const Json& v) { s.interstitialSeconds = Number(v, 0.0f, 3600.0f); }},
        {"rewardLabel", [&](const Json& v) { s.rewardLabel = Text(v); }},
        {"rewardAmount", [&](const Json& v) { s.rewardAmount = Number(v, 0.0f, 1e9f); }},
        {"gdprApplicable",
         [&](const Json& v) {
             s.gdprApplicable = Choice<Applicability>(v, {{"yes", Applicability::Yes},
                                                          {"no", Applicability::No},
                                                          {"undetermined", Applicability::Undetermined}});
         }},
        {"consentStatus",
         [&](const Json& v) {
             s.consentStatus =
                 Choice<ConsentStatus>(v, {{"Unknown", ConsentStatus::Unknown},
                                           {"Denied", ConsentStatus::Denied},
                                           {"DoNotTrack", ConsentStatus::DoNotTrack},
                                           {"PotentialWhitelist", ConsentStatus::PotentialWhitelist},
                                           {"Consented", ConsentStatus::Consented}});
         }},
        {"consentDialogDelay", [&](const Json& v) { s.consentDialogDelay = Delay(v); }},
        {"consentDialogFailure", [&](const Json& v) { s.consentDialogFailure = Text(v); }},
        {"consentAnswer",
         [&](const Json& v) {
             if (v.is_null())
                 s.consentAnswer.reset();
             else if (v.is_boolean())
                 s.consentAnswer = v.get<bool>();
             else
                 throw Bad("expected true, false or null");
         }},
        {"consentAnswerAfter", [&](const Json& v) { s.consentAnswerAfter = Number(v, 0.0f, 3600.0f); }},
        {"bannerSize",
         [&](const Json& v) {
             if (!v.is_array() || v.size() != 2) throw Bad("expected [width, height] pixels");
             s.bannerSize = {Number(v[0], 1.0f, 10000.0f), Number(v[1], 1.0f, 10000.0f)};
         }},
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto reader = readers.find(it.key());
        if (reader == readers.end()) return "ad settings: unknown key '" + it.key() + "'";
        try {
            reader->second(it.value());
        } catch (const Bad& e) {
            return "ad settings: " + it.key() + ": " + e.what();
        }
    }
    out = std::move(s);
    return {};
}

}  // namespace engine::ads
