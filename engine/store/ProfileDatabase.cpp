#include "engine/store/ProfileDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Marks the file as ours in its header, so a foreign database is never mistaken for a profile.
constexpr int32_t kApplicationId = 0x45435046;
constexpr int kSchemaVersion = 1;

std::string Quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

/// Steps a one-column pragma and returns its first row as text (empty when it has none).
int FirstRow(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

bool IsReadOnly(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// Asked of SQLite's file layer, so the answers are about the files SQLite itself will open.
bool Exists(const fs::path& p) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    int result = 0;
    return vfs && vfs->xAccess(vfs, p.c_str(), SQLITE_ACCESS_EXISTS, &result) == SQLITE_OK && result;
}

/// Whether the file or folder may be written; else `error` says why.
bool MayWrite(const fs::path& p, int& error) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    int result = 0;
    errno = 0;
    if (vfs && vfs->xAccess(vfs, p.c_str(), SQLITE_ACCESS_READWRITE, &result) == SQLITE_OK && result)
        return true;
    error = errno;
    return false;
}

void Remove(const fs::path& p) {
    if (sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr)) vfs->xDelete(vfs, p.c_str(), 0);
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

ProfileDatabase::ProfileDatabase(fs::path file) : file_(std::move(file)) {}

ProfileDatabase::~ProfileDatabase() {
    Close();
}

bool ProfileDatabase::Open(ProfileEntries& out) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        Log::Error("Profile store: cannot create the folder of " + Quoted(file_) + " (" + ec.message() +
                   "); keeping the profile in memory only");
        return false;
    }
    const bool existed = Exists(file_);
    if (int error = 0; existed && !WritableInPlace(error)) {
        // Opening for writing would leave a log and an index beside a file that stays as it was.
        ReportFailure(SQLITE_READONLY, error, "write");
        LoadReadOnly(out);
        return false;
    }
    const bool hadLog = Exists(WithSuffix(file_, "-wal"));
    const bool hadIndex = Exists(WithSuffix(file_, "-shm"));
    if (!OpenConnection()) {
        if (existed) LoadReadOnly(out);
        return false;
    }

    Inspection found = Inspect();
    if (found.health == Health::Unreadable && existed && inspectCode_ != SQLITE_OK) {
        // The file is there but cannot be used for writing: typically a full disk, where the log's index
        // cannot grow. The player's values are still in it; read them and change nothing.
        const int error = sqlite3_system_errno(db_);
        Close();
        RemoveCreatedCompanions(hadLog, hadIndex);
        ReportFailure(inspectCode_, error, "write");
        LoadReadOnly(out);
        return false;
    }
    if (found.health == Health::Unreadable) {
        Log::Error("Profile store: cannot read " + Quoted(file_) + " (" + found.reason +
                   "); keeping the profile in memory only");
        Close();
        return false;
    }
    if (found.health == Health::Damaged) {
        Close();
        if (!SetAside(found.reason) || !OpenConnection()) return false;
        found = Inspect();
        if (found.health != Health::Blank) {
            Log::Error("Profile store: cannot start a fresh profile at " + Quoted(file_) + " (" +
                       found.reason + ")");
            Close();
            return false;
        }
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Configure();
    if (found.health == Health::Blank && !CreateSchema()) {
        Close();
        return false;
    }
    if (!Load(out) || !Prepare()) {
        Close();
        return false;
    }
    // A read-only file or folder only shows when a write is attempted; find out now rather than on the
    // first write, so persistent() is honest from the start.
    int rc = sqlite3_db_readonly(db_, "main") == 1
                 ? SQLITE_READONLY
                 : sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        writable_ = true;
    } else {
        ReportFailure(rc, "write");
    }
    return true;
}

bool ProfileDatabase::WritableInPlace(int& error) const {
    if (!MayWrite(file_, error)) return false;
    if (MayWrite(file_.has_parent_path() ? file_.parent_path() : fs::path("."), error)) return true;
    // A folder that takes no new files still works when the log and its index are already there.
    int ignored = 0;
    return MayWrite(WithSuffix(file_, "-wal"), ignored) && MayWrite(WithSuffix(file_, "-shm"), ignored);
}

void ProfileDatabase::RemoveCreatedCompanions(bool hadLog, bool hadIndex) const {
    // The failed open only read, so a log it created holds nothing.
    if (!hadLog) Remove(WithSuffix(file_, "-wal"));
    if (!hadIndex) Remove(WithSuffix(file_, "-shm"));
}

void ProfileDatabase::LoadReadOnly(ProfileEntries& out) {
    int rc = SQLITE_OK;
    if (Exists(WithSuffix(file_, "-wal"))) {
        // The newest acknowledged writes may live only in the log. Read it too, with its index kept in
        // memory instead of the index file and without locks, neither of which can be written here.
        rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, "unix-none");
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    } else {
        // Without a log the file is the whole profile: read it as unchanging, which needs no index.
        std::string uri = "file:";
        for (unsigned char c : file_.string()) {
            if (std::isalnum(c) || std::strchr("/._-~", c)) {
                uri += static_cast<char>(c);
            } else {
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", c);
                uri += escaped;
            }
        }
        uri += "?immutable=1";
        rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    Inspection found{Health::Unreadable, "cannot open it"};
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        found = Inspect();
    }
    if (found.health == Health::Sound) {
        Load(out);
    } else if (found.health != Health::Blank) {
        Log::Error("Profile store: cannot read " + Quoted(file_) + " (" + found.reason +
                   "); starting from an empty profile");
    }
    Close();
}

bool ProfileDatabase::OpenConnection() {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        Log::Error("Profile store: cannot open " + Quoted(file_) + " (" + message +
                   "); keeping the profile in memory only");
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 1000);
    // Until the file is known to be ours, closing must not fold its log into it or delete the log.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return true;
}

ProfileDatabase::Inspection ProfileDatabase::Inspect() {
    std::string check;
    // The full check, not the quick one: a profile is a few pages, and the quick check misses keys out of
    // order, where a later delete would miss its row and the value come back at the next start.
    int rc = FirstRow(db_, "PRAGMA integrity_check", check);
    inspectCode_ = rc;
    if (rc != SQLITE_OK) {
        if (IsDamage(rc)) return {Health::Damaged, "damaged (" + std::string(sqlite3_errmsg(db_)) + ")"};
        return {Health::Unreadable, sqlite3_errmsg(db_)};
    }
    if (check != "ok") {
        return {Health::Damaged, "damaged (integrity check: " + check + ")"};
    }
    std::string appId, tables, version;
    rc = FirstRow(db_, "PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = FirstRow(db_, "SELECT count(*) FROM sqlite_schema", tables);
    if (rc == SQLITE_OK) rc = FirstRow(db_, "PRAGMA user_version", version);
    inspectCode_ = rc;
    if (rc != SQLITE_OK) {
        if (IsDamage(rc)) return {Health::Damaged, "damaged (" + std::string(sqlite3_errmsg(db_)) + ")"};
        return {Health::Unreadable, sqlite3_errmsg(db_)};
    }
    if (appId == "0" && tables == "0") return {Health::Blank, {}};  // a new or empty file
    if (appId != std::to_string(kApplicationId)) {
        return {Health::Damaged, "not a profile (a database of another application)"};
    }
    // A newer game's profile is left alone rather than thrown away.
    if (std::stoi(version) > kSchemaVersion) {
        return {Health::Unreadable, "written by a newer version of the game"};
    }
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM profile", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
        return {Health::Damaged, "damaged (the profile table is missing)"};
    }
    return {Health::Sound, {}};
}

void ProfileDatabase::Configure() {
    // The mode is stored in the file; failing here (read-only location) shows up in the write probe.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

bool ProfileDatabase::CreateSchema() {
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion) +
        ";"
        "CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "COMMIT;";
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        ReportFailure(rc, "create");
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

bool ProfileDatabase::Load(ProfileEntries& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM profile", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        int type = sqlite3_column_type(stmt, 1);
        sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(stmt, 1) : 0;
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            out[key] = static_cast<int32_t>(number);
        } else if (type == SQLITE_TEXT) {
            out[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                   static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
        } else {
            Log::Warning("Profile store: ignoring key \"" + key + "\" of " + Quoted(file_) +
                         ": not a 32-bit integer or a string");
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        Log::Error("Profile store: cannot read " + Quoted(file_) + " (" + sqlite3_errmsg(db_) +
                   "); keeping the profile in memory only");
        out.clear();
        return false;
    }
    return true;
}

bool ProfileDatabase::Prepare() {
    int rc = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO profile(key, value) VALUES(?1, ?2)", -1,
                                SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM profile WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                &erase_, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("Profile store: cannot use " + Quoted(file_) + " (" + sqlite3_errmsg(db_) +
                   "); keeping the profile in memory only");
        return false;
    }
    return true;
}

bool ProfileDatabase::SetAside(const std::string& reason) {
    fs::path aside = WithSuffix(file_, ".damaged-" + UtcStamp());
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = WithSuffix(file_, ".damaged-" + UtcStamp() + "-" + std::to_string(n));
    fs::rename(file_, aside, ec);
    if (ec) {
        Log::Error("Profile store: " + Quoted(file_) + " is " + reason + " and cannot be moved aside to " +
                   Quoted(aside) + " (" + ec.message() + "); keeping the profile in memory only");
        return false;
    }
    // The log and index files belong to the damaged file; a fresh profile must not pick them up.
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(file_, companion);
        if (fs::exists(from, ec)) fs::rename(from, WithSuffix(aside, companion), ec);
        if (ec) fs::remove(from, ec);
    }
    Log::Error("Profile store: " + Quoted(file_) + " is " + reason + "; moved it aside to " + Quoted(aside) +
               " and started a fresh profile");
    return true;
}

void ProfileDatabase::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    writable_ = false;
}

bool ProfileDatabase::Commit(const std::vector<ProfileChange>& changes) {
    if (!db_ || changes.empty()) return db_ != nullptr;
    if (changes.size() == 1) return Apply(changes.front());
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        ReportFailure(rc, "write");
        return false;
    }
    bool ok = true;
    for (const ProfileChange& change : changes) ok = ok && Apply(change);
    if (ok) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) ReportFailure(rc, "write");
        ok = rc == SQLITE_OK;
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool ProfileDatabase::Apply(const ProfileChange& change) {
    sqlite3_stmt* stmt = change.value ? upsert_ : erase_;
    // An empty view may carry no pointer, which would bind NULL instead of the empty key.
    const char* key = change.key.empty() ? "" : change.key.data();
    sqlite3_bind_text(stmt, 1, key, static_cast<int>(change.key.size()), SQLITE_STATIC);
    if (change.value) {
        if (const auto* number = std::get_if<int32_t>(change.value)) {
            sqlite3_bind_int(stmt, 2, *number);
        } else {
            const std::string& text = std::get<std::string>(*change.value);
            sqlite3_bind_text(stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
        ReportFailure(rc, "write");
        return false;
    }
    return true;
}

bool ProfileDatabase::Checkpoint() {
    if (!db_) return false;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        ReportFailure(rc, "save");
        return false;
    }
    return true;
}

void ProfileDatabase::ReportFailure(int code, std::string_view doing) {
    ReportFailure(code, db_ ? sqlite3_system_errno(db_) : 0, doing);
}

void ProfileDatabase::ReportFailure(int code, int error, std::string_view doing) {
    Failure kind = Failure::Io;
    if (error == ENOSPC || error == EFBIG || error == EDQUOT || (code & 0xff) == SQLITE_FULL) {
        kind = Failure::DiskFull;
    } else if (error == EACCES || error == EROFS || error == EPERM || IsReadOnly(code)) {
        kind = Failure::ReadOnly;
    }
    bool& reported = reported_[static_cast<int>(kind)];
    if (reported) return;
    reported = true;
    static constexpr const char* kKinds[] = {"read-only location", "disk full", "input/output error"};
    std::string detail = sqlite3_errstr(code);
    Log::Warning("Profile store: cannot " + std::string(doing) + " " + Quoted(file_) + " (" +
                 kKinds[static_cast<int>(kind)] + ": " + detail +
                 "); the game goes on with its progress kept in memory");
}

}  // namespace engine
