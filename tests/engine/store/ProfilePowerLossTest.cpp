// The profile on a file layer that loses power: at a random write, truncation or sync the power fails,
// everything not yet synced is dropped (or, every other time, a random part of it kept), and the
// profile is opened again. Every acknowledged write must be there and the file must be sound.
//
// EC_POWER_LOSSES sets the number of losses, EC_POWER_SEED the random seed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <random>

#include "engine/core/Log.h"
#include "engine/store/ProfileStore.h"
#include "tests/engine/store/PowerLossVfs.h"
#include "tests/engine/store/TempDir.h"
#include "tests/engine/store/WriteSequence.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace test;

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        result = sqlite3_errmsg(db);
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

TEST(ProfilePowerLoss, NoAcknowledgedWriteIsLostWhenPowerFailsAtAnyPoint) {
    const int losses = EnvInt("EC_POWER_LOSSES", 1000);
    const unsigned seed =
        static_cast<unsigned>(EnvInt("EC_POWER_SEED", static_cast<int>(std::random_device{}())));
    SCOPED_TRACE("EC_POWER_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    // A profile's open takes about a dozen operations and each write two or three: the loss lands
    // anywhere from inside the open to a few dozen writes in, now and then inside a save.
    std::uniform_int_distribution<uint64_t> failAt(1, 120);

    TempDir dir;
    const fs::path file = dir / "profile.db";
    PowerLossVfs vfs(seed);
    Model model;
    int64_t acknowledged = 0;
    for (int loss = 1; loss <= losses; ++loss) {
        SCOPED_TRACE("loss " + std::to_string(loss));
        vfs.FailAt(failAt(random));
        {
            QuietLog quiet;
            ProfileStore store(file);
            for (int64_t step = acknowledged + 1; !vfs.failed(); ++step) {
                Perform(store, WriteNumber(step));
                if (vfs.failed()) break;
                ASSERT_TRUE(store.persistent()) << "a write failed with the power on";
                Apply(model, WriteNumber(step));
                acknowledged = step;
                if (step % 13 == 0) store.Save();
            }
        }
        vfs.Reboot(/*keepSomeUnsynced=*/loss % 2 == 0);

        Log::Clear();
        Model found;
        {
            ProfileStore store(file);
            EXPECT_TRUE(store.persistent());
            found = ReadSequenceKeys(store);
        }
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
        ASSERT_EQ(IntegrityCheck(file), "ok");
        ASSERT_TRUE(HoldsAcknowledged(found, model, acknowledged + 1))
            << "after " << acknowledged << " acknowledged writes the profile holds\n"
            << Describe(found) << "instead of\n"
            << Describe(model);
        // The write in flight may have landed; the next round writes it again either way.
        model = found;
    }
    std::cout << losses << " power losses, " << acknowledged << " acknowledged writes, "
              << vfs.droppedOperations() << " unsynced writes dropped, none acknowledged lost\n";
}

}  // namespace
}  // namespace engine
