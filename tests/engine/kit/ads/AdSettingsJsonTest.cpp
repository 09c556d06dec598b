/*
 * Tests reading advert settings from JSON into an existing AdSettings. The good case checks that
 * given keys are converted and missing ones keep their value. The bad cases check that an error
 * names the key at fault and that the settings stay as they were. Success or failure comes back in
 * the Result, which is tested before its error is read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/kit/ads/AdSettingsJson.h"

namespace engine::ads::test {
namespace {

using Json = nlohmann::json;

TEST(AdSettingsJson, ReadsEveryKeyAndKeepsWhatIsLeftOut) {
    AdSettings s;
    // This key is left out of the JSON, so the value must survive the read.
    s.rewardLabel = "kept";
    const Json j = Json::parse(R"({"seed": 42, "fillRate": 0.25, "loadDelay": [0.5, 3], "noFillText": "none",
        "viewer": "player", "videoChoice": "closeEarly", "videoSeconds": 20, "gdprApplicable": "yes",
        "consentStatus": "Denied", "consentAnswer": true, "bannerSize": [468, 60]})");
    const Result<> read = ReadAdSettings(j, s);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(s.seed, 42u);
    EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.loadDelay.max, 3.0f);
    EXPECT_EQ(s.noFillText, "none");
    EXPECT_EQ(s.viewer, AdViewer::Player);
    EXPECT_EQ(s.videoChoice, VideoChoice::CloseEarly);
    EXPECT_EQ(s.gdprApplicable, Applicability::Yes);
    EXPECT_EQ(s.consentStatus, ConsentStatus::Denied);
    EXPECT_EQ(s.consentAnswer, true);
    EXPECT_EQ(s.bannerSize, glm::vec2(468.0f, 60.0f));
    EXPECT_EQ(s.rewardLabel, "kept");
}

TEST(AdSettingsJson, ABadValueNamesItsKeyAndChangesNothing) {
    // `error` is just the start of the expected message, so the rest of the wording can change
    // freely.
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"fillRate": 1.5})", "ad settings: fillRate: must lie within"},
        {R"({"fillRate": "all"})", "ad settings: fillRate: expected a number"},
        {R"({"loadDelay": [3, 1]})", "ad settings: loadDelay: min is above max"},
        {R"({"viewer": "robot"})", "ad settings: viewer: unknown value 'robot'"},
        {R"({"seed": -1})", "ad settings: seed: expected a whole number"},
        {R"({"consentAnswer": "yes"})", "ad settings: consentAnswer: expected true, false or null"},
        {R"({"fillrate": 1})", "ad settings: unknown key 'fillrate'"},
        {R"([1, 2])", "ad settings: expected an object"},
    };
    for (const Case& c : cases) {
        AdSettings s;
        // A marker the JSON cases do not mention; together with the default fillRate of 1 it shows
        // that a failed read wrote nothing, even for the rejected 1.5.
        s.noFillText = "before";
        const Result<> read = ReadAdSettings(Json::parse(c.json), s);
        ASSERT_FALSE(read) << c.json;
        // rfind with position 0 can match at the very start alone, which makes this a prefix test.
        EXPECT_EQ(read.error().rfind(c.error, 0), 0u) << c.json << " gave: " << read.error();
        EXPECT_EQ(s.noFillText, "before");
        EXPECT_FLOAT_EQ(s.fillRate, 1.0f);
    }
}

}  // namespace
}  // namespace engine::ads::test
