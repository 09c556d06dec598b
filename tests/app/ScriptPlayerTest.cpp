/*
 * Runs short scripts through a ScriptPlayer in a small World and checks how each run ends:
 * finished, exit code and failure text. Play parses the text, adds the player as a subsystem and
 * steps the world in sixtieths of a second, so a script's seconds are counted in frames. Error
 * lines in the engine log reach the player as well and can fail the run, even after its last step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace app {
namespace {

/// A world with nothing but input, playing one script.
struct Play {
    // A script that does not parse is reported with EXPECT, since ASSERT returns from its function
    // and cannot be used in a constructor. An empty Script is played instead, so player is set
    // either way.
    explicit Play(const char* text) {
        world.AddSubsystem<engine::Input>();
        engine::Application::Of(world);
        engine::Result<Script> parsed = ParseScript(text, "s.txt");
        EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error();
        player =
            &world.AddSubsystem<ScriptPlayer>(parsed.ok() ? std::move(parsed).value() : Script{}, "s.txt");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60.0f);
    }
    // The world holds the player, so the pointer below is good only as long as this Play lives.
    engine::World world;
    ScriptPlayer* player = nullptr;
};

// The scripts below spell this text out again, so the two have to change together.
constexpr const char* kFault = "Configuration fault in Counter (ClickCounter.label): reference is missing";

TEST(ScriptPlayer, AnErrorLineFailsTheRunNamingTheStepUnlessTheScriptDeclaresIt) {
    engine::QuietLog quiet;
    struct Case {
        const char* script;
        engine::LogLevel level;
        const char* failure;  // empty: the run passes
    };
    // Must outlive the table, which keeps only its c_str() pointer.
    const std::string failedWait = std::string("s.txt:1: wait 0.5: error logged: \"") + kFault + "\"";
    const Case cases[] = {
        {"wait 0.5\n", engine::LogLevel::Error, failedWait.c_str()},
        {"wait 0.5\nexpect-log \"Another line\"\n", engine::LogLevel::Error, failedWait.c_str()},
        {"wait 0.5\nexpect-log \"Configuration fault in Counter (ClickCounter.label): reference is "
         "missing\"\n",
         engine::LogLevel::Error, ""},
        {"until log \"Configuration fault in Counter (ClickCounter.label): reference is missing\" 1\n",
         engine::LogLevel::Error, ""},
        {"wait 0.5\n", engine::LogLevel::Warning, ""},
        {"wait 0.5\n", engine::LogLevel::Info, ""},
    };
    for (const Case& c : cases) {
        Play play(c.script);
        // Three frames are 0.05 s, so the line is logged while the 0.5 s wait is still running;
        // the 60 frames after it carry the script past its end.
        play.Frames(3);
        engine::Log::Write(c.level, kFault);
        // Satisfies the expect-log of the second case, which leaves the undeclared error as the
        // only cause of its failure.
        engine::Log::Info("Another line");
        play.Frames(60);
        EXPECT_TRUE(play.player->finished()) << c.script;
        EXPECT_EQ(play.player->exitCode(), *c.failure ? 1 : 0) << c.script;
        EXPECT_EQ(play.player->failure(), c.failure) << c.script;
    }
}

TEST(ScriptPlayer, FacingComparesTheHeadingSeenFromAboveTheShortWayRound) {
    struct Case {
        float yaw;
        const char* script;
        bool passes;
    };
    // 358 and 2 are 4 degrees apart across north, within the tolerance of 5, while 95 misses 90 by
    // 5 with only 4 allowed. -90 and 270 are one heading, as are 180 and -180.
    const Case cases[] = {
        {90.0f, "until facing Thing 90 1 0.1\n", true},      {95.0f, "until facing Thing 90 4 0.1\n", false},
        {358.0f, "until facing Thing 2 5 0.1\n", true},      {-90.0f, "until facing Thing 270 1 0.1\n", true},
        {180.0f, "until facing Thing -180 0.5 0.1\n", true}, {0.0f, "until facing Thing 180 10 0.1\n", false},
    };
    for (const Case& c : cases) {
        Play play(c.script);
        play.world.CreateObject("Thing").transform().SetEulerAngles({0.0f, c.yaw, 0.0f});
        // 20 frames are a third of a second, past the 0.1 s limit, so a condition that does not
        // hold has timed out by now.
        play.Frames(20);
        ASSERT_TRUE(play.player->finished()) << c.script;
        EXPECT_EQ(play.player->exitCode(), c.passes ? 0 : 1)
            << c.yaw << ": " << c.script << play.player->failure();
    }
}

TEST(ScriptPlayer, AnErrorAfterTheLastStepStillFailsTheRun) {
    engine::QuietLog quiet;
    Play play("wait 0.1\n");
    play.Frames(20);
    ASSERT_TRUE(play.player->finished());
    ASSERT_EQ(play.player->exitCode(), 0);
    engine::Log::Error("Profile store: cannot save");  // e.g. while the profile is saved at the end
    EXPECT_EQ(play.player->exitCode(), 1);
    EXPECT_EQ(play.player->failure(),
              "s.txt: after the last step: error logged: \"Profile store: cannot save\"");
}

TEST(ScriptPlayer, AnOlderPlayerGoingLeavesTheNewerOneWatching) {
    engine::QuietLog quiet;
    // Held by pointer so that it can be destroyed while the newer one is still alive, the reverse
    // of the usual scope order.
    auto older = std::make_unique<Play>("wait 0.5\n");
    {
        Play newer("wait 0.5\n");
        older.reset();
        engine::Log::Error("seen by the newer one");
        EXPECT_EQ(newer.player->exitCode(), 1);
    }
    engine::Log::Error("heard by nobody");  // no player is left to call
}

}  // namespace
}  // namespace app
