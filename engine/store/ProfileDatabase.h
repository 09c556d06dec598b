#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One stored value: a 32-bit integer or a string.
using ProfileValue = std::variant<int32_t, std::string>;
using ProfileEntries = std::map<std::string, ProfileValue, std::less<>>;

/// One change to commit: a value to write, or nullopt to delete the key.
struct ProfileChange {
    std::string_view key;
    const ProfileValue* value = nullptr;
};

/// The profile's SQLite file: opening (creating it, or setting a damaged or foreign file aside),
/// committing changes durably, checkpointing. Failures are logged once per kind and reported by
/// the return values; the caller keeps the values in memory either way.
class ProfileDatabase {
public:
    explicit ProfileDatabase(std::filesystem::path file);
    ~ProfileDatabase();
    ProfileDatabase(const ProfileDatabase&) = delete;
    ProfileDatabase& operator=(const ProfileDatabase&) = delete;

    /// Opens the file and loads its entries. False: no usable file, nothing will be written.
    bool Open(ProfileEntries& out);
    /// True when the file accepted a write transaction at open (not read-only, reachable).
    bool writable() const { return writable_; }
    bool connected() const { return db_ != nullptr; }

    /// Commits the changes in one transaction; true once they are durable.
    bool Commit(const std::vector<ProfileChange>& changes);
    /// Moves the write-ahead log into the main file and truncates the log.
    bool Checkpoint();

    const std::filesystem::path& file() const { return file_; }

private:
    enum class Failure { ReadOnly, DiskFull, Io, Count };
    enum class Health { Sound, Blank, Damaged, Unreadable };
    /// What a look at the file found, and why it is not sound.
    struct Inspection {
        Health health = Health::Sound;
        std::string reason;
    };

    bool OpenConnection();
    /// Whether the file can be opened for writing where it is, with its log and index; else `error`.
    bool WritableInPlace(int& error) const;
    /// Removes the log and index files a failed open left beside the profile.
    void RemoveCreatedCompanions(bool hadLog, bool hadIndex) const;
    /// Reads a file that cannot be written, with its log, touching nothing on disk.
    void LoadReadOnly(ProfileEntries& out);
    /// Whether the file is a sound profile, and if not, why.
    Inspection Inspect();
    void Configure();
    bool CreateSchema();
    bool Load(ProfileEntries& out);
    bool Prepare();
    bool SetAside(const std::string& reason);
    void Close();
    bool Apply(const ProfileChange& change);
    void ReportFailure(int code, std::string_view doing);
    void ReportFailure(int code, int error, std::string_view doing);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    bool writable_ = false;
    int inspectCode_ = 0;
    bool reported_[static_cast<int>(Failure::Count)] = {};
};

}  // namespace engine
