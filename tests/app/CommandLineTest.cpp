/*
 * Passes argument lists, without the program name, to ParseCommandLine and checks the Result that
 * comes back: the Options on success, the error text on failure. Success is asserted before a
 * Result is dereferenced, with the error streamed into the assertion so that a refusal shows its
 * reason. Accepted input is compared field by field, and refused input runs through one table of
 * argument lists and message fragments.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    // --headless cannot join this list: it excludes --offscreen, and --screenshot is refused
    // beside it. --windowed is left out as well, which is why its field is expected to stay false.
    const engine::Result<Options> r = ParseCommandLine(
        {"--fullscreen", "--size", "800x600",   "--offscreen", "--screenshot", "a.png", "--frames", "30",
         "--autoplay",   "3",      "--profile", "/tmp/p.db",   "--scene",      "Demo",  "--seed",   "7",
         "--day",        "10",     "--script",  "s.txt",       "--settings",   "t.json"});
    ASSERT_TRUE(r) << r.error();
    const Options& o = *r;
    EXPECT_TRUE(o.fullscreen);
    EXPECT_FALSE(o.windowed);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.offscreen);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.autoplayDay, 3);
    EXPECT_EQ(o.profile, "/tmp/p.db");
    EXPECT_EQ(o.scene, "Demo");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.day, 10);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.settings, "t.json");
}

TEST(CommandLine, AutoplayDayIsOptional) {
    // The word after --autoplay is another flag, so it must be read as a flag and not swallowed as
    // the day. A day of 0 then means that none was given.
    const engine::Result<Options> r = ParseCommandLine({"--autoplay", "--headless"});
    ASSERT_TRUE(r) << r.error();
    EXPECT_TRUE(r->autoplay);
    EXPECT_EQ(r->autoplayDay, 0);
    EXPECT_TRUE(r->headless);
}

TEST(CommandLine, AutoplayTakesARangeOfDays) {
    const engine::Result<Options> range = ParseCommandLine({"--autoplay", "2-9"});
    ASSERT_TRUE(range) << range.error();
    EXPECT_EQ(range->autoplayDay, 2);
    EXPECT_EQ(range->autoplayLastDay, 9);
    // A single day is a range of one: "4" gives first day 4 and last day 4.
    const engine::Result<Options> one = ParseCommandLine({"--autoplay", "4"});
    ASSERT_TRUE(one) << one.error();
    EXPECT_EQ(one->autoplayDay, 4);
    EXPECT_EQ(one->autoplayLastDay, 4);
}

TEST(CommandLine, RejectsBadInputWithAReason) {
    // Each message is a fragment looked for anywhere in the error. "12abc" starts with a valid
    // number, so the whole word has to be read; "5-3" has both ends within 1 to 10 but runs
    // backwards.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--warp"}, "unknown option '--warp'"},
        {{"--size", "big"}, "--size wants WxH"},
        {{"--size", "10x10"}, "--size wants WxH"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames wants a count"},
        {{"--frames", "12abc"}, "--frames wants a count"},
        {{"--day", "0"}, "--day wants a day from 1 to 10"},
        {{"--day", "11"}, "--day wants a day from 1 to 10"},
        {{"--autoplay", "12"}, "--autoplay takes a day from 1 to 10"},
        {{"--autoplay", "5-3"}, "or a range such as 1-10, got '5-3'"},
        {{"--autoplay", "1-11"}, "--autoplay takes a day from 1 to 10"},
        {{"--autoplay", "1-"}, "--autoplay takes a day from 1 to 10"},
        {{"--seed", "-3"}, "--seed wants a whole number"},
        {{"--headless", "--offscreen"}, "exclude each other"},
        {{"--headless", "--screenshot", "x.png"}, "--screenshot needs drawing"},
        {{"--profile", ""}, "--profile needs a value, not an empty one"},
        {{"--scene", ""}, "--scene needs a value, not an empty one"},
        {{"--script", ""}, "--script needs a value, not an empty one"},
        {{"--assets", ""}, "--assets needs a value, not an empty one"},
    };
    for (const auto& [args, message] : cases) {
        const engine::Result<Options> r = ParseCommandLine(args);
        ASSERT_FALSE(r) << args[0];
        EXPECT_NE(r.error().find(message), std::string::npos) << args[0] << ": " << r.error();
    }
}

}  // namespace
}  // namespace app
