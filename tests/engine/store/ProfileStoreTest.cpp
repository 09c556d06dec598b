/*
 * Exercises ProfileStore through its public calls, and looks past it with plain SQLite
 * connections, file sizes and a killed child process where the result on disk matters. Most tests
 * write inside an inner scope, let the store close, then open the same path again, so the second
 * set of reads comes from the file and not from memory. Each test has its own TempDir, declared
 * before any store so that the folder is removed last. The final test changes environment
 * variables and restores them.
 */
#include "engine/store/ProfileStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/StoreModule.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Reads the first column of the first row over a separate read-only connection. If the statement
// cannot be prepared or gives no row, the result is empty, which fails the callers' comparisons.
// The text is copied before sqlite3_finalize, which ends the life of SQLite's own buffer.
std::string Pragma(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

TEST(ProfileStore, AbsentKeysReadTheirDefaults) {
    TempDir dir;
    ProfileStore store(dir / "profile.db");
    EXPECT_EQ(store.GetInt("cash"), 0);
    EXPECT_EQ(store.GetInt("cash", 42), 42);
    EXPECT_EQ(store.GetString("quality"), "");
    EXPECT_EQ(store.GetString("quality", "low"), "low");
    EXPECT_FALSE(store.HasKey("cash"));
    EXPECT_TRUE(store.persistent());
}

TEST(ProfileStore, WritesAreVisibleAtOnceAndDeletesRestoreDefaults) {
    TempDir dir;
    ProfileStore store(dir / "profile.db");
    store.SetInt("cash", 1000);
    store.SetString("quality", "high");
    EXPECT_EQ(store.GetInt("cash", 7), 1000);
    EXPECT_EQ(store.GetString("quality"), "high");
    EXPECT_TRUE(store.HasKey("cash"));
    store.SetInt("cash", 0);
    EXPECT_EQ(store.GetInt("cash", 7), 0);  // a stored 0 is not absent

    store.DeleteKey("cash");
    EXPECT_FALSE(store.HasKey("cash"));
    EXPECT_EQ(store.GetInt("cash", 7), 7);
    // Deleting a key that was never stored is allowed and must not create it.
    store.DeleteKey("never-written");
    EXPECT_FALSE(store.HasKey("never-written"));
}

TEST(ProfileStore, AKeyHoldsOneTypeAndTheOtherTypeReadsAsDefault) {
    TempDir dir;
    {
        ProfileStore store(dir / "profile.db");
        store.SetString("music", "1");
        // The text "1" is not parsed as a number; the caller's default comes back instead.
        EXPECT_EQ(store.GetInt("music", -1), -1);
        EXPECT_EQ(store.GetString("music"), "1");
        EXPECT_TRUE(store.HoldsString("music"));
        store.SetInt("sound", 1);
        EXPECT_FALSE(store.HoldsString("sound"));
        EXPECT_FALSE(store.HoldsString("never-written"));
        EXPECT_EQ(store.GetString("sound", "none"), "none");
        store.SetInt("music", 5);  // a write replaces the type too
        EXPECT_EQ(store.GetString("music", "none"), "none");
    }
    // The type has to survive on disk as well, including the change of "music" from text to
    // number.
    ProfileStore reopened(dir / "profile.db");
    EXPECT_EQ(reopened.GetInt("music"), 5);
    EXPECT_EQ(reopened.GetString("sound", "none"), "none");
    EXPECT_EQ(reopened.GetInt("sound"), 1);
}

// Values the game never writes (a hand-edited file): each odd one is named once and reads as absent.
TEST(ProfileStore, TextRealAndBlobValuesWhereANumberIsExpectedWarnOnceAndReadTheDefault) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    { ProfileStore(file).SetInt("gold", 5); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The store created the table above; these rows bypass its setters. 4294967296 is an integer
    // but equals 2^32, beyond int32_t, and cutting it to 32 bits would quietly give 0.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO profile VALUES('cash', '1000'), ('rateus', 2.5), ('sound', x'01'),"
                           "('music', 4294967296)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Log::Clear();
    QuietLog quiet;
    ProfileStore store(file);
    EXPECT_EQ(store.GetInt("gold"), 5);
    // Twelve bad reads over four keys must leave four log lines, one for each key.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.GetInt("cash", -1), -1);
        EXPECT_EQ(store.GetInt("rateus", -1), -1);
        EXPECT_EQ(store.GetInt("sound", -1), -1);
        EXPECT_EQ(store.GetInt("music", -1), -1);
    }
    // Text is a proper value for GetString, so the key refused as a number still reads here and
    // adds no line.
    EXPECT_EQ(store.GetString("cash"), "1000");
    ASSERT_EQ(Log::Lines().size(), 4u);
    for (const char* key : {"cash", "rateus", "sound", "music"}) {
        EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                                [&](const std::string& line) {
                                    return line.starts_with("Profile store: ignoring key \"" +
                                                            std::string(key) + "\" of \"" + file.string() +
                                                            "\"");
                                }),
                  1)
            << key;
    }
}

TEST(ProfileStore, ValuesSurviveReopeningInAWalFileOfOurs) {
    TempDir dir;
    const fs::path file = dir / "nested" / "deeper" / "profile.db";  // folders are created
    {
        ProfileStore store(file);
        store.SetInt("min", std::numeric_limits<int32_t>::min());
        store.SetInt("max", std::numeric_limits<int32_t>::max());
        store.SetString("empty", "");
        store.SetString("quality", "medium");
        store.SetInt("gone", 3);
        store.DeleteKey("gone");
    }
    ProfileStore store(file);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(store.HasKey("empty"));
    // The default "x" tells a stored empty string from an absent key.
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetString("quality"), "medium");
    EXPECT_FALSE(store.HasKey("gone"));
    // WAL mode is recorded in the database file, so a separate connection sees it too.
    EXPECT_EQ(Pragma(file, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Pragma(file, "PRAGMA application_id"), std::to_string(0x45435046));
}

TEST(ProfileStore, KeysAndValuesWithQuotesSemicolonsAndUnicodeRoundTrip) {
    // The last entry passes its length, 10, because building it from the literal alone would stop
    // at the zero byte after "nul".
    const std::string cases[] = {
        "it's",   "say \"hi\"",       "x'); DROP TABLE profile; --",  "a;b;c", "Ünïcødé 日本語 🚗",
        "%_*?[]", "line\nbreak\ttab", std::string("nul\0inside", 10),
    };
    TempDir dir;
    {
        ProfileStore store(dir / "profile.db");
        int n = 0;
        for (const std::string& text : cases) {
            store.SetString(text, text + "!");
            // The "n:" prefix gives the number its own key; under the same key it would replace
            // the string just written.
            store.SetInt("n:" + text, n++);
        }
        store.SetInt(std::string_view{}, 7);  // an empty view without a pointer is still the key ""
        EXPECT_TRUE(store.persistent());
    }
    ProfileStore store(dir / "profile.db");
    int n = 0;
    for (const std::string& text : cases) {
        EXPECT_EQ(store.GetString(text), text + "!") << text;
        // Counts up in the same order as the writing loop. The default -1 is never stored, so a
        // lost key cannot pass as the first value, 0.
        EXPECT_EQ(store.GetInt("n:" + text, -1), n++) << text;
    }
    EXPECT_EQ(store.GetInt(""), 7);
}

// The write must be on disk when SetInt returns: a child writes, tells the parent, and is killed -9
// before it could close or save anything.
TEST(ProfileStore, AWriteSurvivesAKillRightAfterItReturns) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    {
        // Creates the file and closes it before the fork, because an SQLite connection must not be
        // carried into a child process.
        ProfileStore store(file);
        store.SetInt("cash", 1);
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        ProfileStore store(file);
        store.SetInt("cash", 1500);
        store.SetString("quality", "high");
        store.SetInt("unlocklevel", 4);
        char byte = 1;
        // Sent only after all three writes returned, so the parent's kill cannot come before them.
        // On failure _exit skips destructors and the test framework's own shutdown.
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        // Stays alive with the store open, so no destructor gets to finish the work.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // instead of blocking forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so its file locks are released before the profile is
    // reopened.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    Log::Clear();
    ProfileStore store(file);
    EXPECT_EQ(store.GetInt("cash"), 1500);
    EXPECT_EQ(store.GetString("quality"), "high");
    EXPECT_EQ(store.GetInt("unlocklevel"), 4);
    // Recovering the log after a kill is ordinary and must not be reported.
    EXPECT_TRUE(Log::Lines().empty());
}

TEST(ProfileStore, SaveCheckpointsTheLogOnSceneUnloadAndOnBackground) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    const fs::path wal = dir / "profile.db-wal";
    World world;
    ProfileStore& store = InstallStore(world, file);
    EXPECT_EQ(world.Get<ProfileStore>(), &store);

    store.SetInt("cash", 10);
    // The write sits in the log first; a size of 0 after the next step shows that the checkpoint
    // also truncated the file.
    EXPECT_GT(fs::file_size(wal), 0u);
    world.ClearScene();
    EXPECT_EQ(fs::file_size(wal), 0u);

    store.SetInt("cash", 20);
    EXPECT_GT(fs::file_size(wal), 0u);
    store.OnApplicationBackground();
    EXPECT_EQ(fs::file_size(wal), 0u);
    // Saving with nothing left in the log still counts as success.
    EXPECT_TRUE(store.Save());
}

// Sets a variable, or unsets it when `value` is null, and puts the earlier state back on
// destruction. The name is kept as a pointer, so it must outlive the object; the callers pass
// literals.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied, since setenv may invalidate the pointer getenv returned. An empty optional means
        // the variable was unset, which differs from set but empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProfileStore, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Unset, empty and relative XDG_DATA_HOME values all fall back to the folder under HOME; only
    // an absolute path is used.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/errandcity/profile.db"},
        {nullptr, "/home/p", "/home/p/.local/share/errandcity/profile.db"},
        {"", "/home/p", "/home/p/.local/share/errandcity/profile.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/errandcity/profile.db"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(ProfileStore::DefaultPath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace engine
