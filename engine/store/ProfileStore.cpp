/*
 * Serves reads from an in-memory map and passes each change on to the SQLite file before the
 * setter returns. Set and DeleteKey edit the map first; Persist then derives the database change
 * from the map, so a present key is written and an absent one deleted. Keys whose commit failed
 * wait in unsaved_ and join the next commit, which Save also triggers before its checkpoint.
 */
#include "engine/store/ProfileStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

ProfileStore::ProfileStore(fs::path file) : db_(std::move(file)) {
    // Open can return false and still have filled entries_ from a file it could only read; those
    // values are served from memory.
    persistent_ = db_.Open(entries_) && db_.writable();
}

fs::path ProfileStore::DefaultPath() {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir) {
        base = fs::path(user->pw_dir) / ".local" / "share";
    } else {
        base = fs::current_path();
    }
    return base / "errandcity" / "profile.db";
}

int32_t ProfileStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (const auto* number = std::get_if<int32_t>(&it->second)) return *number;
    // Hand-edited or foreign text where the game keeps a number: say so, as for other odd values.
    if (textWarned_.emplace(key).second) {
        Log::Warning("Profile store: ignoring key \"" + std::string(key) + "\" of \"" + file().string() +
                     "\" as an integer: it holds text");
    }
    return defaultValue;
}

std::string ProfileStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(defaultValue);
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

bool ProfileStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

bool ProfileStore::HoldsString(std::string_view key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && std::holds_alternative<std::string>(it->second);
}

void ProfileStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

void ProfileStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Values of different types compare unequal, so replacing 5 with "5" is written.
void ProfileStore::Set(std::string_view key, ProfileValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        // Writing what the file already holds would only cost a sync.
        if (it->second == value && !unsaved_.contains(key)) return;
        it->second = std::move(value);
    }
    Persist(key);
}

void ProfileStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    // A key absent from the map but in unsaved_ is a delete that failed to commit; deleting it
    // again retries it.
    if (it == entries_.end() && !unsaved_.contains(key)) return;
    if (it != entries_.end()) entries_.erase(it);
    Persist(key);
}

void ProfileStore::Persist(std::string_view key) {
    if (!db_.connected()) return;
    // Keys whose write failed earlier go along, so the file catches up once it accepts writes again.
    std::vector<ProfileChange> changes;
    // The changes only point into entries_, unsaved_ and the caller's key, so none of these may
    // change before Commit returns. With a failed delete of "a" pending, setting "b" to 5 commits
    // {a, null} and {b, 5}.
    auto add = [&](std::string_view k) {
        auto it = entries_.find(k);
        changes.push_back({k, it == entries_.end() ? nullptr : &it->second});
    };
    for (const std::string& k : unsaved_) {
        if (k != key) add(k);
    }
    add(key);
    if (db_.Commit(changes)) {
        // Several changes share one transaction, so success settles every pending key and failure
        // none.
        unsaved_.clear();
        persistent_ = true;
    } else {
        unsaved_.emplace(key);
        persistent_ = false;
    }
}

bool ProfileStore::Save() {
    ++saveCount_;
    if (!db_.connected()) return false;
    // One key is enough, as Persist adds the others. The view into the set stays valid because
    // Persist clears the set after its last use of the key.
    if (!unsaved_.empty()) Persist(*unsaved_.begin());
    return db_.Checkpoint() && persistent_;
}

}  // namespace engine
