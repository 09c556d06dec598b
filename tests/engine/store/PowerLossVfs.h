#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace engine::test {

/// An SQLite file layer that keeps its files in memory and can lose power. It records every write and
/// truncation of a file until the file is synced; when power fails, the current operation and every
/// later one fail, and Reboot() brings back what was synced, dropping the rest (or, like a disk cache
/// that wrote some of its blocks, keeping a random part of it). A file that was created exists after
/// a loss only once its folder was synced, as SQLite does for its logs.
///
/// While it lives it is SQLite's default file layer, so a ProfileStore works on it unchanged.
/// One connection at a time; for tests only.
class PowerLossVfs {
public:
    explicit PowerLossVfs(uint32_t seed);
    ~PowerLossVfs();
    PowerLossVfs(const PowerLossVfs&) = delete;
    PowerLossVfs& operator=(const PowerLossVfs&) = delete;

    /// Power fails at the `n`th write, truncation or sync from now (n >= 1); that operation fails.
    void FailAt(uint64_t n);
    /// Power fails now.
    void FailNow();
    bool failed() const { return failed_; }
    /// Power comes back. With `keepSomeUnsynced`, each write not yet synced survives with even odds.
    void Reboot(bool keepSomeUnsynced);
    /// Writes and truncations dropped by all the losses so far.
    uint64_t droppedOperations() const { return dropped_; }

    struct File;
    struct Handle;

private:
    static PowerLossVfs& Of(sqlite3_vfs* vfs);
    static PowerLossVfs& Of(sqlite3_file* file);
    /// Counts one write, truncation or sync; false once power has failed.
    bool Powered();
    void SyncFolder(const std::string& file);

    static int Open(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*);
    static int Delete(sqlite3_vfs*, const char*, int);
    static int Access(sqlite3_vfs*, const char*, int, int*);
    static int FullPathname(sqlite3_vfs*, const char*, int, char*);
    static int Randomness(sqlite3_vfs*, int, char*);
    static int Sleep(sqlite3_vfs*, int);
    static int CurrentTime(sqlite3_vfs*, double*);
    static int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64*);
    static int GetLastError(sqlite3_vfs*, int, char*);

    static int Close(sqlite3_file*);
    static int Read(sqlite3_file*, void*, int, sqlite3_int64);
    static int Write(sqlite3_file*, const void*, int, sqlite3_int64);
    static int Truncate(sqlite3_file*, sqlite3_int64);
    static int Sync(sqlite3_file*, int);
    static int FileSize(sqlite3_file*, sqlite3_int64*);
    static int Lock(sqlite3_file*, int);
    static int Unlock(sqlite3_file*, int);
    static int CheckReservedLock(sqlite3_file*, int*);
    static int FileControl(sqlite3_file*, int, void*);
    static int SectorSize(sqlite3_file*);
    static int DeviceCharacteristics(sqlite3_file*);
    static int ShmMap(sqlite3_file*, int, int, int, void volatile**);
    static int ShmLock(sqlite3_file*, int, int, int);
    static void ShmBarrier(sqlite3_file*);
    static int ShmUnmap(sqlite3_file*, int);

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;  // the system's layer, for time and randomness
    sqlite3_io_methods methods_{};
    std::map<std::string, std::shared_ptr<File>> files_;
    std::mt19937 random_;
    uint64_t untilFailure_ = 0;  // 0: power stays on
    bool failed_ = false;
    uint64_t dropped_ = 0;
    uint64_t temporaries_ = 0;
};

}  // namespace engine::test
