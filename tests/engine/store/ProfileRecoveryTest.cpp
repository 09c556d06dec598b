/*
 * Damages, empties or re-versions a profile file on disk, opens it through ProfileStore and checks
 * what happened to the bytes, the folder and the log. The table-driven test builds each kind of
 * damage in its own temporary folder, keeps a copy of the bytes, and compares them with the file
 * found under the set-aside name. The other two tests cover files that must not be set aside. Log
 * lines are shared by the whole process, so each check clears them once its file is prepared.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "engine/core/Log.h"
#include "engine/store/ProfileStore.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Works on the file behind the store's back, so no ProfileStore may have it open. A failed ASSERT
// leaves only this helper; the calling test runs on.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The prefix also matches a "-wal" companion. Sorting puts the database first, because a name
// sorts before the same name with a suffix, so callers can take element 0 as the main file.
std::vector<fs::path> SetAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("profile.db.damaged-")) out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

size_t LinesContaining(std::string_view text) {
    size_t n = 0;
    for (const std::string& line : Log::Lines()) n += line.find(text) != std::string::npos;
    return n;
}

// `make` gets a path in an empty folder and must leave the finished file there, with every
// connection to it closed.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// Each file is set aside with its log, exactly one error line names both paths, and a fresh profile
// starts that keeps what is written to it.
TEST(ProfileRecovery, ADamagedOrForeignFileIsSetAsideAndAFreshProfileStarts) {
    const DamageCase cases[] = {
        {"garbage with a log",
         [](const fs::path& f) {
             WriteFile(f, std::string(5000, 'x') + "not a database");
             WriteFile(fs::path(f.string() + "-wal"), "stale log");
         }},
        {"foreign database",
         [](const fs::path& f) {
             // A sound SQLite database, so it can be told apart only by what it contains, not by
             // corruption.
             RunSql(f, "CREATE TABLE people(name TEXT); INSERT INTO people VALUES('a');");
         }},
        {"our id without our table",
         [](const fs::path& f) {
             // 1162039366 is 0x45435046, the application id ProfileStoreTest expects in a profile,
             // so the id alone must not be enough.
             RunSql(f,
                    "PRAGMA application_id=1162039366;"
                    "CREATE TABLE other(x);");
         }},
        {"keys out of order, which only the full check finds",
         [](const fs::path& f) {
             {
                 ProfileStore store(f);
                 store.SetInt("alpha", 1);
                 store.SetInt("omega", 2);
             }
             std::string bytes = ReadFile(f);
             const size_t at = bytes.find("omega");
             ASSERT_NE(at, std::string::npos);
             // The replacement has the same five bytes, so no offset or length in the page
             // changes. Only the order breaks: "aaaaa" sorts before "alpha" but is stored after
             // it.
             bytes.replace(at, 5, "aaaaa");
             WriteFile(f, bytes);
         }},
        {"profile with a smashed page",
         [](const fs::path& f) {
             {
                 ProfileStore store(f);
                 for (int i = 0; i < 300; ++i)
                     store.SetString("key" + std::to_string(i), std::string(40, 'v'));
             }
             std::string bytes = ReadFile(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 4104 to 8191. The first 4096 bytes, with SQLite's file header,
             // stay intact, so the file still looks like a database when opened.
             std::fill(bytes.begin() + 4096 + 8, bytes.begin() + 2 * 4096, '\x7f');
             WriteFile(f, bytes);
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "profile.db";
        c.make(file);
        // Both copies are taken before the store opens, since opening moves the files away.
        const std::string original = ReadFile(file);
        const fs::path wal = dir / "profile.db-wal";
        const std::string originalLog = fs::exists(wal) ? ReadFile(wal) : "";

        Log::Clear();
        {
            QuietLog quiet;
            ProfileStore store(file);
            EXPECT_TRUE(store.persistent());
            // The smashed-page case did store "key1", so finding it here would mean old content
            // leaked into the fresh profile.
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("cash", 1000);
        }
        std::vector<fs::path> aside = SetAside(dir.path());
        ASSERT_GE(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                     std::regex(R"(profile\.db\.damaged-\d{8}T\d{6})")));
        EXPECT_EQ(ReadFile(aside[0]), original);
        if (!originalLog.empty()) {
            // SQLite looks for a log under the database's name plus "-wal", so the pair must keep
            // matching names to stay usable together.
            EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), originalLog);
        }

        EXPECT_EQ(LinesContaining("Profile store"), 1u);
        // The closing quote matters: without it the original path would also match inside the
        // longer set-aside path.
        EXPECT_EQ(LinesContaining("\"" + file.string() + "\""), 1u);
        EXPECT_EQ(LinesContaining("\"" + aside[0].string() + "\""), 1u);

        Log::Clear();
        // A second open must find an ordinary profile: the value is kept and nothing more is
        // logged.
        ProfileStore reopened(file);
        EXPECT_EQ(reopened.GetInt("cash"), 1000);
        EXPECT_TRUE(Log::Lines().empty());
    }
}

// SQLite takes a zero-length file as a new, empty database, so there is nothing to rescue and
// nothing to report.
TEST(ProfileRecovery, AnEmptyFileIsAFreshProfileNotDamage) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    WriteFile(file, "");
    Log::Clear();
    {
        ProfileStore store(file);
        store.SetString("quality", "low");
    }
    EXPECT_TRUE(SetAside(dir.path()).empty());
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(ProfileStore(file).GetString("quality"), "low");
}

TEST(ProfileRecovery, AProfileOfANewerVersionIsLeftAloneAndNotOverwritten) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    { ProfileStore(file).SetInt("cash", 9); }
    RunSql(file, "PRAGMA user_version=99;");
    // Taken after the version is raised, so the comparison below catches even a single byte the
    // store writes.
    const std::string before = ReadFile(file);
    Log::Clear();
    {
        QuietLog quiet;
        ProfileStore store(file);
        EXPECT_FALSE(store.persistent());
        // The write is readable from this store, yet the file must stay identical: it lives in
        // memory only.
        store.SetInt("cash", 1);
        EXPECT_EQ(store.GetInt("cash"), 1);
    }
    EXPECT_TRUE(SetAside(dir.path()).empty());
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(LinesContaining("newer version"), 1u);
}

}  // namespace
}  // namespace engine
