#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/store/ProfileStore.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::InChild;
using test::TempDir;

using Snapshot = std::map<std::string, std::string>;

// Every file of the folder with its bytes: what "nothing on disk is touched" is checked against. The
// log's index (-shm) is shared memory that SQLite resets whenever it opens the file first; only
// whether it is there counts.
Snapshot Take(const fs::path& dir) {
    Snapshot out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().string().ends_with("-shm")) {
            out[entry.path().filename().string()] = "";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        out[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                 std::istreambuf_iterator<char>()};
    }
    return out;
}

size_t LinesContaining(std::string_view text) {
    size_t n = 0;
    for (const std::string& line : Log::Lines()) n += line.find(text) != std::string::npos;
    return n;
}

// A profile whose last writes are only in its write-ahead log: the writer was killed before any
// checkpoint, as a crash or a phone ending the game leaves it.
void WriteAndGetKilled(const fs::path& file, bool killed) {
    const std::string problems = InChild([&] {
        QuietLog quiet;
        ProfileStore store(file);
        store.SetInt("gold", 5);
        store.Save();  // gold reaches the main file, cash lives only in the log
        store.SetInt("cash", 700);
        store.SetString("quality", "high");
        if (killed) raise(SIGKILL);
        return std::string();
    });
    if (killed) {
        ASSERT_NE(problems.find("status " + std::to_string(SIGKILL)), std::string::npos) << problems;
        ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    } else {
        ASSERT_EQ(problems, "");
    }
}

std::string CheckValues(const ProfileStore& store) {
    std::string problems;
    if (store.GetInt("gold") != 5) problems += "gold " + std::to_string(store.GetInt("gold")) + "\n";
    if (store.GetInt("cash") != 700) problems += "cash " + std::to_string(store.GetInt("cash")) + "\n";
    if (store.GetString("quality") != "high") problems += "quality \"" + store.GetString("quality") + "\"\n";
    return problems;
}

// Opens the profile as a player whose storage refuses writes would, and checks that the values are
// all there, that writes stay in memory with one warning, and that the folder is left as it was.
std::string OpenRefusingWrites(const fs::path& file, const std::function<void()>& refuse) {
    return InChild([&]() -> std::string {
        std::string problems;
        auto check = [&](bool ok, const std::string& what) {
            if (!ok) problems += what + "\n";
        };
        if (!test::DropFileOverrides()) return "cannot drop root's file overrides";
        refuse();
        const Snapshot before = Take(file.parent_path());
        QuietLog quiet;
        Log::Clear();
        {
            ProfileStore store(file);
            problems += CheckValues(store);
            check(!store.persistent(), "persistent on storage that refuses writes");
            for (int i = 0; i < 10; ++i) store.SetInt("cash", 800 + i);
            store.DeleteKey("gold");
            check(store.GetInt("cash") == 809 && !store.HasKey("gold"), "writes not kept in memory");
            check(!store.Save(), "Save reported success");
        }
        check(Take(file.parent_path()) == before, "the folder was changed");
        check(Log::Lines().size() == 1, std::to_string(Log::Lines().size()) + " log lines");
        check(LinesContaining("\"" + file.string() + "\"") == 1, "no line names the file");
        if (!problems.empty()) {
            for (const std::string& line : Log::Lines()) problems += "  log: " + line + "\n";
        }
        return problems;
    });
}

void ReadOnly(const fs::path& p) {
    fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(ProfileReadOnly, AProfileOnStorageThatRefusesWritesIsReadWithEveryAcknowledgedWrite) {
    struct Case {
        const char* name;
        bool killed;
        std::function<void(const fs::path& file)> refuse;
    };
    const auto folder = [](const fs::path& f) { ReadOnly(f.parent_path()); };
    const auto everything = [](const fs::path& f) {
        for (const auto& entry : fs::directory_iterator(f.parent_path())) ReadOnly(entry.path());
        ReadOnly(f.parent_path());
    };
    const auto diskFull = [](const fs::path&) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    const Case cases[] = {
        {"read-only folder, closed cleanly", false, folder},
        {"read-only folder and files after a kill", true, everything},
        {"read-only folder after a kill, index file gone", true,
         [&](const fs::path& f) {
             fs::remove(f.string() + "-shm");
             folder(f);
         }},
        {"read-only file, closed cleanly", false, [](const fs::path& f) { ReadOnly(f); }},
        {"full disk, closed cleanly", false, diskFull},
        {"full disk after a kill", true, diskFull},
        {"full disk after a kill, index file gone", true,
         [&](const fs::path& f) {
             fs::remove(f.string() + "-shm");
             diskFull(f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "profile.db";
        WriteAndGetKilled(file, c.killed);
        EXPECT_EQ(OpenRefusingWrites(file, [&] { c.refuse(file); }), "");
    }
}

// The log and its index are already there and writable: the store keeps writing through them.
TEST(ProfileReadOnly, AReadOnlyFolderWhoseLogIsThereAndWritableKeepsTheProfileWritable) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    WriteAndGetKilled(file, true);
    EXPECT_EQ(InChild([&]() -> std::string {
                  if (!test::DropFileOverrides()) return "cannot drop root's file overrides";
                  ReadOnly(dir.path());
                  std::string problems;
                  {
                      ProfileStore store(file);
                      problems += CheckValues(store);
                      if (!store.persistent()) problems += "not persistent\n";
                      store.SetInt("gold", 6);
                  }
                  if (ProfileStore(file).GetInt("gold") != 6) problems += "a write was lost\n";
                  return problems;
              }),
              "");
}

}  // namespace
}  // namespace engine
