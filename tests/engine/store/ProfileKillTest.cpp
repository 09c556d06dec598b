// A child process writes through the store and reports each acknowledged write; it is killed with
// SIGKILL at a random moment (while opening, writing, or saving). After each kill the profile is
// opened again: every acknowledged write must be there and the file must pass SQLite's integrity check.
//
// EC_KILL_ROUNDS sets the number of kills (scripts/kill-soak runs many), EC_KILL_SEED the random seed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/ProfileStore.h"
#include "tests/engine/store/TempDir.h"
#include "tests/engine/store/WriteSequence.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace test;

// A child that has never been killed ends here, so a missed kill cannot hang the test.
constexpr int64_t kStepsPerChild = 100000;

// The child: opens the profile, performs writes from `first` on and reports each one once it is
// acknowledged (the call returned with the store persistent). Now and then it saves, so kills also
// land inside a checkpoint. Never returns.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int64_t first, int ackFd) {
    alarm(30);
    QuietLog quiet;
    ProfileStore store(file);
    for (int64_t step = first; step < first + kStepsPerChild; ++step) {
        Perform(store, WriteNumber(step));
        // A store that cannot write reports it as -step, which fails the test.
        const int64_t ack = store.persistent() ? step : -step;
        if (write(ackFd, &ack, sizeof ack) != sizeof ack || ack < 0) _exit(2);
        if (step % 37 == 0) store.Save();
    }
    _exit(0);
}

// Reads the file as SQLite itself, without checkpointing, so its log is left for the next child to
// recover; and runs the full integrity check.
std::string ReadRaw(const fs::path& file, Model& out) {
    sqlite3* db = nullptr;
    std::string problem;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        problem = "cannot open";
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (problem.empty() &&
        sqlite3_prepare_v2(db, "SELECT key, value FROM profile", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
                out[key] = static_cast<int32_t>(sqlite3_column_int64(stmt, 1));
            } else {
                out[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                       static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
            }
        }
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (problem.empty() &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (result != "ok") problem = "integrity check: " + result;
    } else if (problem.empty()) {
        problem = std::string("cannot check: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return problem;
}

// What the game sees when it starts again: the store's own open, which must find nothing wrong.
// Closing it checkpoints the log, so the next child starts from a tidy file.
Model ReadThroughStore(const fs::path& file) {
    Model out;
    Log::Clear();
    ProfileStore store(file);
    EXPECT_TRUE(store.persistent());
    out = ReadSequenceKeys(store);
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
    return out;
}

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

TEST(ProfileKill, EveryAcknowledgedWriteSurvivesAKillAtAnyMoment) {
    const int rounds = EnvInt("EC_KILL_ROUNDS", 300);
    const unsigned seed =
        static_cast<unsigned>(EnvInt("EC_KILL_SEED", static_cast<int>(std::random_device{}())));
    SCOPED_TRACE("EC_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to 15 ms: anywhere from inside the open to a few dozen writes in.
    std::uniform_int_distribution<int> delayMicros(0, 15000);

    TempDir dir;
    const fs::path file = dir / "profile.db";
    Model model;
    int64_t acknowledged = 0;  // writes 1..acknowledged are acknowledged
    int64_t checkedWrites = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            WriteUntilKilled(file, acknowledged + 1, acks[1]);
        }
        close(acks[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself with status " << status;
        for (int64_t ack; read(acks[0], &ack, sizeof ack) == sizeof ack;) {
            ASSERT_EQ(ack, acknowledged + 1) << "the store was not persistent after a write";
            Apply(model, WriteNumber(++acknowledged));
        }
        close(acks[0]);

        // The write after the last acknowledged one may or may not have landed; the next child
        // starts with it again. Every other time the game's own open reads the file; else SQLite
        // alone, leaving the log for the next child to recover.
        const Model viaStore = round % 2 == 0 ? ReadThroughStore(file) : Model{};
        Model found;
        ASSERT_EQ(ReadRaw(file, found), "");
        if (round % 2 == 0) {
            EXPECT_EQ(viaStore, found);
        }
        ASSERT_TRUE(HoldsAcknowledged(found, model, acknowledged + 1))
            << "after " << acknowledged << " acknowledged writes the profile holds\n"
            << Describe(found) << "instead of\n"
            << Describe(model);
        checkedWrites += static_cast<int64_t>(model.size());
    }
    std::cout << rounds << " kills, " << acknowledged << " acknowledged writes, " << checkedWrites
              << " values checked, all intact\n";
}

}  // namespace
}  // namespace engine
