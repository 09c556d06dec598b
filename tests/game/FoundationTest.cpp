/*
 * Checks the game's static state, its per-day tables and the reading of its settings file. The
 * constants are process-wide, so their test resets them before each pass and again at the end. The
 * settings tests write JSON to a temporary file, load it and compare either the values or the
 * error text, and one loads the shipped asset instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/foundation/GameConstants.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/LevelConstants.h"

namespace game {
namespace {

TEST(GameConstants, ResetsClearOnlyTheOutcomeFlags) {
    // Both resets must meet the same expectations. The full reset at the start of each pass clears
    // what the previous one left in the statics.
    for (void (*reset)() : {&GameConstants::ResetAllStatic, &GameConstants::ResetAllStatic2}) {
        GameConstants::ResetForNewProcess();
        GameConstants::levelNo = 4;
        GameConstants::isGameStarted = true;
        GameConstants::OnVeryStart = false;
        GameConstants::isGameOver = GameConstants::levelComplete = GameConstants::levelFailed =
            GameConstants::timeup = true;
        reset();
        EXPECT_FALSE(GameConstants::isGameOver);
        EXPECT_FALSE(GameConstants::levelComplete);
        EXPECT_FALSE(GameConstants::levelFailed);
        EXPECT_FALSE(GameConstants::timeup);
        EXPECT_EQ(GameConstants::levelNo, 4);
        EXPECT_TRUE(GameConstants::isGameStarted);
        EXPECT_FALSE(GameConstants::OnVeryStart);
    }
    // Puts the statics back so that tests run later in this process do not inherit day 4 or a
    // started game.
    GameConstants::ResetForNewProcess();
}

TEST(LevelConstants, RewardIsFiveHundredTimesTheDay) {
    for (int day = 1; day <= LevelConstants::kDays; ++day) {
        // Days count from 1 and the table from 0, so day 4 reads entry 3 and pays 2000.
        EXPECT_EQ(LevelConstants::levelReward[static_cast<size_t>(day - 1)], 500 * day);
    }
    EXPECT_EQ(LevelConstants::levelReward[3], 2000);
    EXPECT_EQ(LevelConstants::levelReward[9], 5000);
    EXPECT_EQ(LevelConstants::levelMistakes.size(), 11u);
    EXPECT_EQ(LevelConstants::levelTime_LS[1], "01:20");
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep the path distinct, so test processes running at
        // the same time do not overwrite each other's file.
        file = std::filesystem::temp_directory_path() /
               ("ec_settings_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    }
    // Removing a file that does not exist is no error here, so a test that never calls Load needs
    // no special case.
    void TearDown() override { std::filesystem::remove(file); }
    engine::Result<GameSettings> Load(const std::string& text) {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before it is read back.
        std::ofstream(file) << text;
        return GameSettings::Load(file);
    }
    std::filesystem::path file;
};

TEST_F(SettingsFile, ReadsTheStoreLinks) {
    const engine::Result<GameSettings> read = Load(R"({"store": {"packageName": "com.x.y",
        "moreAppsUrl": "https://s/dev?id=X", "appDetailsUrl": "https://s/details"}})");
    ASSERT_TRUE(read) << read.error();
    const GameSettings& s = *read;
    EXPECT_EQ(s.packageName, "com.x.y");
    EXPECT_EQ(s.moreAppsUrl, "https://s/dev?id=X");
    EXPECT_EQ(s.appDetailsUrl, "https://s/details");
    EXPECT_FLOAT_EQ(s.adNetwork.fillRate, 1.0f);  // no adNetwork block: the network's defaults
}

TEST_F(SettingsFile, TheShippedFileReadsWhole) {
    const engine::Result<GameSettings> s = GameSettings::Load(EC_SOURCE_DIR "/assets/settings.json");
    ASSERT_TRUE(s) << s.error();
    EXPECT_FALSE(s->packageName.empty());
    // With no adNetwork block the fill rate is 1, so a lower value shows that the shipped file's
    // block was really read.
    EXPECT_LT(s->adNetwork.fillRate, 1.0f);
}

TEST_F(SettingsFile, ABadFileNamesTheFileAndTheKey) {
    // Each pair is a text and a part of its expected message. 1e400 is beyond the range of a
    // double and fails as a number, whereas a fill rate of 3 is a valid number that the adNetwork
    // settings refuse.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"store": {"moreAppsUrl": "a", "appDetailsUrl": "b"}})", "store.packageName is missing"},
        {R"({"store": {"packageName": 5, "moreAppsUrl": "a", "appDetailsUrl": "b"}})",
         "store.packageName must be a non-empty string"},
        {R"({"store": {"packageName": "p", "moreAppsUrl": "", "appDetailsUrl": "b"}})",
         "store.moreAppsUrl must be a non-empty string"},
        {R"({"ads": {}})", "store is missing"},
        {R"({"store": {,}})", "bad JSON syntax"},
        {R"({"store": {"packageName": "p", "moreAppsUrl": "a", "appDetailsUrl": "b"}, "adNetwork": {"fillRate": 1e400}})",
         "/adNetwork/fillRate: number 1e400 is out of range"},
        {R"({"store": {"packageName": "p", "moreAppsUrl": "a", "appDetailsUrl": "b"}, "adNetwork": {"fillRate": 3}})",
         "adNetwork: "},
    };
    for (auto [text, expected] : cases) {
        const engine::Result<GameSettings> s = Load(text);
        // Must stop the test, because the checks below read an error that exists only when loading
        // failed.
        ASSERT_FALSE(s) << text;
        EXPECT_NE(s.error().find(file.string()), std::string::npos) << s.error();
        EXPECT_NE(s.error().find(expected), std::string::npos) << s.error();
    }
}

}  // namespace
}  // namespace game
