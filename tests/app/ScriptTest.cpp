/*
 * Gives script text to ParseScript and files to LoadScript, and checks the steps or the error that
 * come back. A line that is neither blank nor a comment becomes one step with its kind, line
 * number and words, a mark for each quoted word, and a time in seconds taken off the end where the
 * step has one. Parse errors open with the script's name and line number, so the tables compare
 * the start of the message. A file refused before it is read has no line to name, so its error is
 * compared whole.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "app/Script.h"

namespace app {
namespace {

TEST(Script, ReadsStepsWithQuotedTextsAndComments) {
    const engine::Result<Script> parsed = ParseScript(
        "# a day\n\ntap Canvas/HUD/PauseButton\nexpect-text Canvas/Title \"Day#1 of 10\"  # comment\n"
        "until text Canvas/Cash \"1 000\" 2.5\nkeys up left 1\nstick -1 0.5 2\n",
        "s.txt");
    ASSERT_TRUE(parsed) << parsed.error();
    const Script& script = *parsed;
    ASSERT_EQ(script.steps.size(), 5u);
    EXPECT_EQ(script.steps[0].kind, ScriptStep::Kind::Tap);
    EXPECT_EQ(script.steps[0].line, 3);
    // A # inside quotes belongs to the text, and only the one after the closing quote starts a
    // comment. The quotes themselves are not kept.
    EXPECT_EQ(script.steps[1].words, (std::vector<std::string>{"Canvas/Title", "Day#1 of 10"}));
    // Quoting holds "1 000" together as one word. The 2.5 behind it is the time limit and goes to
    // seconds, not words.
    EXPECT_EQ(script.steps[2].words, (std::vector<std::string>{"text", "Canvas/Cash", "1 000"}));
    EXPECT_FLOAT_EQ(script.steps[2].seconds, 2.5f);
    EXPECT_EQ(script.steps[3].words, (std::vector<std::string>{"up", "left"}));
    // Of the three numbers after stick, the first two are the axes and only the last is the time.
    EXPECT_FLOAT_EQ(script.steps[4].seconds, 2.0f);
}

TEST(Script, SetProfileTakesAWholeNumberOrAQuotedText) {
    const engine::Result<Script> parsed =
        ParseScript("set-profile cash -10\nset-profile quality \"high\"\nset-profile name \"7\"\n", "s.txt");
    ASSERT_TRUE(parsed) << parsed.error();
    const Script& script = *parsed;
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].kind, ScriptStep::Kind::SetProfile);
    EXPECT_EQ(script.steps[0].words, (std::vector<std::string>{"cash", "-10"}));
    // quoted runs parallel to words, so index 0 is the key and index 1 the value. It is what tells
    // the text "7" from the number 7 once the quotes are gone.
    EXPECT_EQ(script.steps[0].quoted, (std::vector<bool>{false, false}));
    EXPECT_EQ(script.steps[1].quoted, (std::vector<bool>{false, true}));
    EXPECT_EQ(script.steps[2].words[1], "7");  // a quoted number stays text
    EXPECT_TRUE(script.steps[2].quoted[1]);
}

TEST(Script, AMalformedLineIsNamedWithItsNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"fly away", "s.txt:1: unknown step 'fly'"},
        {"tap", "s.txt:1: expected tap PATH"},
        {"tap A B", "s.txt:1: expected tap PATH"},
        {"wait soon", "s.txt:1: expected wait SECONDS"},
        {"wait -1", "s.txt:1: expected wait SECONDS"},
        {"stick 0 3 1", "s.txt:1: expected stick X Y SECONDS"},
        {"until glowing X 3", "s.txt:1: unknown condition"},
        {"until active X", "s.txt:1: expected until CONDITION SECONDS"},
        {"until near Car 1 2 z 3 5", "s.txt:1: unknown condition"},
        {"expect-active X maybe", "s.txt:1: expected true or false"},
        {"expect-text X \"open", "s.txt:1: a quoted text is not closed"},
        {"place X 1 2 z", "s.txt:1: expected place PATH X Y Z"},
        {"wait 1\n\nkeys 2", "s.txt:3: expected keys KEY... SECONDS"},
        {"set-profile cash", "s.txt:1: expected set-profile KEY VALUE"},
        {"set-profile cash ten", "s.txt:1: expected set-profile KEY VALUE with VALUE a whole number"},
        {"set-profile cash 1.5", "s.txt:1: expected set-profile KEY VALUE with VALUE a whole number"},
        {"until advert banner 2", "s.txt:1: unknown condition"},
        {"until toggle X maybe 2", "s.txt:1: unknown condition"},
        {"expect-toggle X yes", "s.txt:1: expected on or off"},
        {"close-advert now", "s.txt:1: expected close-advert"},
        {"until facing Car north 5 2", "s.txt:1: unknown condition"},
        {"until facing Car 90 2", "s.txt:1: unknown condition"},
        {"until slower Car fast 2", "s.txt:1: unknown condition"},
    };
    for (auto [text, expected] : cases) {
        const engine::Result<Script> r = ParseScript(text, "s.txt");
        ASSERT_FALSE(r) << text;
        // rfind with position 0 can only match at the very start, so this asks whether the error
        // begins with the expected text. Whatever follows it is left open.
        EXPECT_EQ(r.error().rfind(expected, 0), 0u) << text << " -> " << r.error();
    }
}

TEST(Script, ReadsTheHeadingAndSpeedConditions) {
    const engine::Result<Script> parsed =
        ParseScript("until facing Car 270 8 5\nuntil slower Car 4.5 3\n", "s.txt");
    ASSERT_TRUE(parsed) << parsed.error();
    // The last number, 5, is the time limit. The heading and the tolerance stay in words as text,
    // behind the name of the condition.
    EXPECT_EQ(parsed->steps[0].words, (std::vector<std::string>{"facing", "Car", "270", "8"}));
    EXPECT_FLOAT_EQ(parsed->steps[0].seconds, 5.0f);
    EXPECT_EQ(parsed->steps[1].words, (std::vector<std::string>{"slower", "Car", "4.5"}));
}

// Each of them used to be taken as a step that waits or holds for ever.
TEST(Script, ReadsADriveStepAndRefusesOneWithoutItsNumbers) {
    const engine::Result<Script> parsed =
        ParseScript("drive Car P/Go - P/Left P/Right 3.2 8 3.2 40 12 30\n", "d.txt");
    ASSERT_TRUE(parsed) << parsed.error();
    const ScriptStep& step = parsed->steps.at(0);
    EXPECT_EQ(step.kind, ScriptStep::Kind::Drive);
    // The ten are the car, four pads with - standing in for one of them, and five numbers.
    EXPECT_EQ(step.words.size(), 10u);  // the seconds are taken off
    EXPECT_FLOAT_EQ(step.seconds, 30.0f);
    // In order: one number too few, a word where a number belongs, a negative last number before
    // the time, and a negative time. All four get the same usage message.
    for (const char* bad : {"drive Car P/Go - P/Left P/Right 3.2 8 3.2 40 12\n",
                            "drive Car P/Go - P/Left P/Right 3.2 x 3.2 40 12 30\n",
                            "drive Car P/Go - P/Left P/Right 3.2 8 3.2 40 -1 30\n",
                            "drive Car P/Go - P/Left P/Right 3.2 8 3.2 40 12 -5\n"}) {
        const engine::Result<Script> refused = ParseScript(bad, "d.txt");
        ASSERT_FALSE(refused) << bad;
        EXPECT_NE(refused.error().find("d.txt:1: expected drive PATH"), std::string::npos) << refused.error();
    }
}

TEST(Script, ANumberThatIsNotFiniteIsAUsageErrorNamingTheLine) {
    // NaN needs a check of its own, because it compares false with everything: a test such as
    // "less than 0" lets it through. The cases put such values in the time and in other number
    // positions, with spellings that differ in case and length.
    const std::pair<const char*, const char*> cases[] = {
        {"wait nan", "s.txt:1: expected wait SECONDS"},
        {"wait 1\nwait inf", "s.txt:2: expected wait SECONDS"},
        {"wait -inf", "s.txt:1: expected wait SECONDS"},
        {"until scene MainMenu nan", "s.txt:1: expected until CONDITION SECONDS"},
        {"keys up nan", "s.txt:1: expected keys KEY... SECONDS"},
        {"stick 0 1 nan", "s.txt:1: expected stick X Y SECONDS"},
        {"stick nan 0 1", "s.txt:1: expected stick X Y SECONDS"},
        {"place Car 1 NaN 2", "s.txt:1: expected place PATH X Y Z"},
        {"until near Car 1 2 3 infinity 5", "s.txt:1: unknown condition"},
    };
    for (auto [text, expected] : cases) {
        const engine::Result<Script> r = ParseScript(text, "s.txt");
        ASSERT_FALSE(r) << text;
        EXPECT_EQ(r.error().rfind(expected, 0), 0u) << text << " -> " << r.error();
        // The usage text alone would also fit a missing or misspelt number, so the reason is
        // checked separately.
        EXPECT_NE(r.error().find("is not a finite number"), std::string::npos) << r.error();
    }
}

TEST(Script, AScriptFileThatIsNoScriptIsRefusedBeforeItIsRead) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("ec_script_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "huge.txt") << "wait 1\n";
    // Stretches the file to one byte over the limit without writing that much. Its content is
    // still a valid script, so the size is the only ground for refusing it.
    fs::resize_file(dir / "huge.txt", kMaxScriptBytes + 1);
    // /dev/zero has no end, so a loader that read first and judged afterwards would not come back
    // from it. The file type has to be looked at before the content.
    const std::pair<std::string, std::string> cases[] = {
        {dir.string(), dir.string() + ": the script is not a regular file"},
        {"/dev/zero", "/dev/zero: the script is not a regular file"},
        {(dir / "none.txt").string(), (dir / "none.txt").string() + ": cannot open the script: no such file"},
        {(dir / "huge.txt").string(), (dir / "huge.txt").string() + ": the script is larger than 1 MiB"},
    };
    for (const auto& [file, expected] : cases) {
        const engine::Result<Script> r = LoadScript(file);
        ASSERT_FALSE(r) << file;
        EXPECT_EQ(r.error(), expected);
    }
    fs::remove_all(dir);
}

// close-advert stands alone on its line, without words or a time. In "until toggle Canvas/Low on
// 1" the state "on" stays in words and only the 1 is taken off as the time limit.
TEST(Script, ReadsTheAdvertAndToggleSteps) {
    const engine::Result<Script> parsed = ParseScript(
        "until advert interstitial 2\nclose-advert\nuntil advert none 6\nexpect-toggle Canvas/Music off\n"
        "until toggle Canvas/Low on 1\n",
        "s.txt");
    ASSERT_TRUE(parsed) << parsed.error();
    const Script& script = *parsed;
    ASSERT_EQ(script.steps.size(), 5u);
    EXPECT_EQ(script.steps[0].words, (std::vector<std::string>{"advert", "interstitial"}));
    EXPECT_EQ(script.steps[1].kind, ScriptStep::Kind::CloseAdvert);
    EXPECT_EQ(script.steps[3].kind, ScriptStep::Kind::ExpectToggle);
    EXPECT_EQ(script.steps[4].words, (std::vector<std::string>{"toggle", "Canvas/Low", "on"}));
}

}  // namespace
}  // namespace app
