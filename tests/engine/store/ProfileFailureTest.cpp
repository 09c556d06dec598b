/*
 * Checks that a profile store whose file cannot be written keeps working in memory and logs the
 * trouble once instead of on each write. Two tests deny access through permissions or a blocked
 * path, and a third makes writes fail for a while through a file-size limit. The restrictions are
 * met inside child processes, so dropped privileges, limits and log contents do not leak into the
 * test runner. Children hand their findings back as text, and an empty string means success.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/store/ProfileStore.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

size_t LinesContaining(std::string_view text) {
    size_t n = 0;
    // Each matching line adds 1, however often the text occurs in it.
    for (const std::string& line : Log::Lines()) n += line.find(text) != std::string::npos;
    return n;
}

// Many writes to an unwritable store: all visible in memory, one log line in all. Returns the problems.
std::string ExpectMemoryOnly(ProfileStore& store) {
    // Gathered as text, not raised as test failures, because the callers run in a child and return
    // this string to the parent.
    std::string problems;
    auto check = [&](bool ok, const char* what) {
        if (!ok) problems += std::string(what) + "\n";
    };
    for (int i = 0; i < 20; ++i) store.SetInt("cash", i);
    store.SetString("quality", "high");
    store.DeleteKey("gold");
    check(store.GetInt("cash") == 19, "cash not kept in memory");
    check(store.GetString("quality") == "high", "quality not kept in memory");
    check(!store.HasKey("gold"), "gold not deleted in memory");
    check(!store.Save(), "Save reported success");
    check(!store.persistent(), "persistent");
    // The 22 writes above and the Save share one line. The count covers the whole log, so callers
    // clear it before they open the store.
    check(LinesContaining("Profile store") == 1, "not exactly one line from the store");
    return problems;
}

TEST(ProfileFailure, AnExistingProfileThatCannotBeWrittenIsReadAndWritesStayInMemory) {
    struct Case {
        const char* name;
        bool folder;
    };
    for (const Case c : {Case{"read-only folder", true}, Case{"read-only file", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "profile.db";
        {
            // The block closes the store before the permissions change, so both values are in the
            // file when the child opens it.
            ProfileStore store(file);
            store.SetInt("gold", 5);
            store.SetInt("cash", 700);
        }
        const fs::path locked = c.folder ? dir.path() : file;
        EXPECT_EQ(test::InChild([&]() -> std::string {
                      // Permission bits do not bind root, so without this the locked paths would
                      // still be writable in a run as root.
                      if (!test::DropFileOverrides()) return "cannot drop root's file overrides";
                      // The folder keeps its execute bit so that the file inside can still be
                      // reached; without the write bit no new file can be created beside it.
                      fs::permissions(locked, c.folder ? fs::perms::owner_read | fs::perms::owner_exec
                                                       : fs::perms::owner_read);
                      Log::Clear();
                      QuietLog quiet;
                      ProfileStore store(file);
                      std::string problems;
                      if (store.GetInt("cash") != 700) problems += "cash not read\n";
                      if (store.persistent()) problems += "persistent at open\n";
                      problems += ExpectMemoryOnly(store);
                      if (LinesContaining("read-only") != 1) problems += "no line says read-only\n";
                      return problems;
                  }),
                  "");
    }
}

TEST(ProfileFailure, AnUnreachableLocationLeavesTheStoreInMemory) {
    struct Case {
        const char* name;
        // Runs in the child after the overrides are dropped, and returns the path the store is to
        // open.
        std::function<fs::path(const TempDir&)> make;
    };
    const Case cases[] = {
        {"read-only folder",
         [](const TempDir& d) {
             // Without write permission on the folder, "sub" cannot be created.
             fs::permissions(d.path(), fs::perms::owner_read | fs::perms::owner_exec);
             return d / "sub" / "profile.db";
         }},
        {"folder path is a file",
         [](const TempDir& d) {
             // A plain file stands where a folder is needed, so the path fails whatever the
             // permissions are.
             std::ofstream(d / "blocker") << "x";
             return d / "blocker" / "profile.db";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        EXPECT_EQ(test::InChild([&]() -> std::string {
                      if (!test::DropFileOverrides()) return "cannot drop root's file overrides";
                      const fs::path file = c.make(dir);
                      Log::Clear();
                      QuietLog quiet;
                      ProfileStore store(file);
                      std::string problems;
                      if (store.persistent()) problems += "persistent at open\n";
                      problems += ExpectMemoryOnly(store);
                      if (LinesContaining(file.string()) != 1) problems += "no one line names the file\n";
                      return problems;
                  }),
                  "");
    }
}

// A file-size limit in a child process stands in for a full disk: writes fail while it holds, the
// game goes on in memory, and once space is back the next write brings the file up to date.
TEST(ProfileFailure, FailingWritesAreLoggedOnceAndTheFileCatchesUpWhenSpaceReturns) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    { ProfileStore(file).SetInt("cash", 1); }

    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        std::string problems;
        auto check = [&](bool ok, const char* what) {
            if (!ok) problems += std::string(what) + "\n";
        };
        QuietLog quiet;
        Log::Clear();
        // Opened before the limit is set, so the open itself succeeds and the failures begin with
        // the later writes.
        ProfileStore store(file);
        // By default this signal ends the process; when it is ignored, a write beyond the limit
        // returns an error instead.
        signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard one stays unlimited so that the child can raise
        // the soft one again below.
        rlimit limit{64 * 1024, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(2000, 'z');
        // About 200 KB in all (100 values of just over 2000 bytes), well past the 64 KB limit, so
        // some of these writes must fail.
        for (int i = 0; i < 100; ++i) store.SetString("note" + std::to_string(i), big + std::to_string(i));
        store.SetInt("cash", 2);
        check(!store.persistent(), "persistent while writes fail");
        check(store.GetString("note99") == big + "99", "a failed write is not visible");
        check(store.GetInt("cash") == 2, "cash not visible");
        check(LinesContaining("Profile store: cannot write") == 1, "not exactly one write failure line");
        check(Log::Lines().size() == 1, "more than one line logged");

        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        // One new write has to bring over the earlier failed ones too; the parent checks all 100
        // notes at the end.
        store.SetInt("cash", 3);
        check(store.persistent(), "not persistent once space is back");
        check(store.Save(), "save failed once space is back");
        // If the report cannot be sent, the exit status 3 fails the parent's check, so a lost
        // report does not pass as an empty one.
        if (write(report[1], problems.data(), problems.size()) < 0) _exit(3);
        // Skips destructors and the test runner's own shutdown. The store is therefore never
        // closed here, and what the parent reads must have reached the file already.
        _exit(0);
    }
    // The parent's copy of the write end must be closed, or the read loop would never see the end
    // of the pipe.
    close(report[1]);
    std::string problems;
    char buffer[256];
    // Reads to the end before waiting, so a report larger than the pipe's buffer cannot leave both
    // processes stuck.
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) problems.append(buffer, size_t(n));
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(problems, "");

    ProfileStore store(file);
    EXPECT_EQ(store.GetInt("cash"), 3);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(store.GetString("note" + std::to_string(i)), std::string(2000, 'z') + std::to_string(i))
            << i;
}

}  // namespace
}  // namespace engine
