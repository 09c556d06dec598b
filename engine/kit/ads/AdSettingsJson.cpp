/*
 * Reads ad settings from a JSON object, checking type and range of each value. ReadAdSettings()
 * looks every key up in a table of readers; these use small helpers that return either a value or
 * an error text, and Put() stores the value or passes the error on. All of it works on a copy of
 * the settings, which replaces the caller's only when every key has been read. The result takes
 * effect in an AdSdk only through its Configure().
 */
#include "engine/kit/ads/AdSettingsJson.h"

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"

namespace engine::ads {

namespace {

// Both bounds are allowed values.
Result<float> Number(const Json& v, float lo, float hi) {
    if (!v.is_number()) return Fail("expected a number");
    const double d = v.get<double>();
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected too.
    if (!(d >= lo && d <= hi))
        return Fail("must lie within " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<float>(d);
}

Result<std::string> Text(const Json& v) {
    if (!v.is_string()) return Fail("expected a string");
    return v.get<std::string>();
}

// Equal bounds are allowed and give a fixed delay; [2, 1] is an error here, although AdSdk::Draw()
// would accept reversed bounds.
Result<DelayRange> Delay(const Json& v) {
    if (!v.is_array() || v.size() != 2) return Fail("expected [min, max] seconds");
    const Result<float> min = Number(v[0], 0.0f, 3600.0f);
    if (!min) return Fail(min.error());
    const Result<float> max = Number(v[1], 0.0f, 3600.0f);
    if (!max) return Fail(max.error());
    if (*min > *max) return Fail("min is above max");
    return DelayRange{*min, *max};
}

template <NamedEnum E>
Result<E> Choice(const Json& v) {
    const Result<std::string> name = Text(v);
    if (!name) return Fail(name.error());
    // Only a placeholder for ValueOf() to fill; it is returned only when the name was recognised.
    E value{};
    if (!ValueOf(*name, value))
        return Fail("unknown value '" + *name + "' (one of " + AllowedNames<E>() + ")");
    return value;
}

/// Stores a read value, or passes its error on.
template <class T, class Member>
Result<> Put(Result<T> read, Member& member) {
    // On an error the member keeps its previous value.
    if (!read) return Fail(read.error());
    member = std::move(*read);
    return {};
}

// Null clears the seed, so AdSdk::Configure() takes a random one. A negative number or a fraction
// is not an unsigned JSON number and is refused.
Result<> Seed(const Json& v, std::optional<uint32_t>& seed) {
    if (v.is_null()) {
        seed.reset();
    } else if (v.is_number_unsigned() && v.get<uint64_t>() <= 0xffffffffu) {
        // The range was checked on the 64-bit value first; converting 4294967296 directly would
        // have wrapped it to 0.
        seed = v.get<uint32_t>();
    } else {
        return Fail("expected a whole number from 0 to 4294967295, or null");
    }
    return {};
}

// Null and false differ: null means no simulated answer, so the dialog waits for the player, while
// false is a simulated refusal.
Result<> Answer(const Json& v, std::optional<bool>& answer) {
    if (v.is_null()) {
        answer.reset();
    } else if (v.is_boolean()) {
        answer = v.get<bool>();
    } else {
        return Fail("expected true, false or null");
    }
    return {};
}

Result<> Size(const Json& v, glm::vec2& size) {
    if (!v.is_array() || v.size() != 2) return Fail("expected [width, height] pixels");
    const Result<float> w = Number(v[0], 1.0f, 10000.0f);
    if (!w) return Fail(w.error());
    const Result<float> h = Number(v[1], 1.0f, 10000.0f);
    if (!h) return Fail(h.error());
    // Written only after both numbers have passed, so a bad height does not leave a new width
    // behind.
    size = {*w, *h};
    return {};
}

}  // namespace

// On failure out is left as it was, and the error names the key at fault, as in "ad settings:
// fillRate: expected a number".
Result<> ReadAdSettings(const Json& j, AdSettings& out) {
    if (!j.is_object()) return Fail("ad settings: expected an object");
    // Starts from the caller's values, so keys left out keep them and an empty object changes
    // nothing.
    AdSettings s = out;
    using Reader = std::function<Result<>(const Json&)>;
    // The readers capture s by reference, so the table must not outlive this call. A new setting
    // needs an entry here, otherwise its key is refused as unknown.
    const std::map<std::string, Reader> readers = {
        {"seed", [&](const Json& v) { return Seed(v, s.seed); }},
        {"fillRate", [&](const Json& v) { return Put(Number(v, 0.0f, 1.0f), s.fillRate); }},
        {"initDelay", [&](const Json& v) { return Put(Delay(v), s.initDelay); }},
        {"loadDelay", [&](const Json& v) { return Put(Delay(v), s.loadDelay); }},
        {"noFillText", [&](const Json& v) { return Put(Text(v), s.noFillText); }},
        {"playFailureRate", [&](const Json& v) { return Put(Number(v, 0.0f, 1.0f), s.playFailureRate); }},
        {"playFailureText", [&](const Json& v) { return Put(Text(v), s.playFailureText); }},
        {"viewer", [&](const Json& v) { return Put(Choice<AdViewer>(v), s.viewer); }},
        {"videoChoice", [&](const Json& v) { return Put(Choice<VideoChoice>(v), s.videoChoice); }},
        {"videoSeconds", [&](const Json& v) { return Put(Number(v, 0.0f, 3600.0f), s.videoSeconds); }},
        {"closeEarlyAfter", [&](const Json& v) { return Put(Number(v, 0.0f, 3600.0f), s.closeEarlyAfter); }},
        {"interstitialSeconds",
         [&](const Json& v) { return Put(Number(v, 0.0f, 3600.0f), s.interstitialSeconds); }},
        {"rewardLabel", [&](const Json& v) { return Put(Text(v), s.rewardLabel); }},
        {"rewardAmount", [&](const Json& v) { return Put(Number(v, 0.0f, 1e9f), s.rewardAmount); }},
        {"gdprApplicable", [&](const Json& v) { return Put(Choice<Applicability>(v), s.gdprApplicable); }},
        {"consentStatus", [&](const Json& v) { return Put(Choice<ConsentStatus>(v), s.consentStatus); }},
        {"consentDialogDelay", [&](const Json& v) { return Put(Delay(v), s.consentDialogDelay); }},
        {"consentDialogFailure", [&](const Json& v) { return Put(Text(v), s.consentDialogFailure); }},
        {"consentAnswer", [&](const Json& v) { return Answer(v, s.consentAnswer); }},
        {"consentAnswerAfter",
         [&](const Json& v) { return Put(Number(v, 0.0f, 3600.0f), s.consentAnswerAfter); }},
        {"bannerSize", [&](const Json& v) { return Size(v, s.bannerSize); }},
    };
    // Stops at the first unknown key or bad value; whatever was already read into s is dropped
    // with it.
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto reader = readers.find(it.key());
        if (reader == readers.end()) return Fail("ad settings: unknown key '" + it.key() + "'");
        if (Result<> read = reader->second(it.value()); !read) {
            return Fail("ad settings: " + it.key() + ": " + read.error());
        }
    }
    // The only write to out, reached when all keys were accepted.
    out = std::move(s);
    return {};
}

}  // namespace engine::ads
