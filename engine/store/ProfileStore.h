#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"
#include "engine/store/ProfileDatabase.h"

namespace engine {

/// The saved profile: 32-bit integer and string values by key. Every write is visible to later reads at
/// once and is committed to the file before it returns. A key holds one value of one type: reading it
/// as the other type gives the default, and reading text as an integer warns once per key.
///
/// When the file cannot be written (read-only location, full disk) the store goes on in memory, logs the
/// failure once per kind and reports persistent() false; the unsaved keys are retried on later writes.
class ProfileStore : public Subsystem {
public:
    explicit ProfileStore(std::filesystem::path file);

    /// $XDG_DATA_HOME/errandcity/profile.db, else ~/.local/share/errandcity/profile.db.
    static std::filesystem::path DefaultPath();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    /// The key holds a string (false when absent or an integer).
    bool HoldsString(std::string_view key) const;

    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    /// Flushes to permanent storage (checkpoints the write-ahead log). True when everything is on disk.
    bool Save();
    /// True while every write so far is on disk.
    bool persistent() const { return persistent_; }
    /// How often the store was flushed so far (explicitly or by the platform).
    int saveCount() const { return saveCount_; }
    const std::filesystem::path& file() const { return db_.file(); }

    void OnSceneUnloading(World& /*world*/) override { Save(); }
    /// The platform calls these; a phone may end a backgrounded game without warning.
    void OnApplicationBackground() { Save(); }
    void OnApplicationQuit() { Save(); }

private:
    void Set(std::string_view key, ProfileValue value);
    void Persist(std::string_view key);

    ProfileDatabase db_;
    ProfileEntries entries_;
    std::set<std::string, std::less<>> unsaved_;
    /// Keys already warned about for holding text where an integer was read.
    mutable std::set<std::string, std::less<>> textWarned_;
    bool persistent_ = false;
    int saveCount_ = 0;
};

}  // namespace engine
