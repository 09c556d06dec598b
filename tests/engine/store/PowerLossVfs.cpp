/*
 * Serves SQLite's file calls from memory and models what a power cut leaves behind. A write or
 * truncation changes the bytes that reads see at once and joins the file's list of unsynced
 * changes; a sync copies the current bytes to the durable image and empties that list. Writes,
 * truncations and syncs count down to a planned failure, after which reads, writes, syncs and
 * opens return errors until a reboot rebuilds the files from their durable images. Connections
 * must be closed before the reboot, as it resets shared-memory state that open handles still refer
 * to.
 */
#include "tests/engine/store/PowerLossVfs.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <vector>

namespace engine::test {

/// One file: what reads see now, what survives a loss, and the writes in between.
struct PowerLossVfs::File {
    struct Change {
        int64_t offset = 0;
        std::vector<char> bytes;  // a write; empty with `truncate` for a truncation to `offset`
        bool truncate = false;
    };
    std::vector<char> now;
    std::vector<char> synced;
    std::vector<Change> unsynced;
    // Set by SyncFolder alone. Syncing the file's own bytes does not set it, so Reboot can erase a
    // file whose contents were synced.
    bool existsAfterLoss = false;
    // The log's index lives in memory only, as shared memory does; a reboot loses it.
    std::vector<std::unique_ptr<char[]>> shm;
    int shmUsers = 0;

    // Gaps fill with zeros: writing 10 bytes at offset 100 to a 50-byte file gives 110 bytes, with
    // zeros at 50 to 99. Live changes and the replay in Reboot both come through here, so they
    // follow the same rules.
    static void Apply(std::vector<char>& data, const Change& c) {
        if (c.truncate) {
            data.resize(static_cast<size_t>(c.offset));
            return;
        }
        const size_t end = static_cast<size_t>(c.offset) + c.bytes.size();
        if (data.size() < end) data.resize(end);
        std::copy(c.bytes.begin(), c.bytes.end(), data.begin() + c.offset);
    }
};

// SQLite allocates `szOsFile` raw bytes per open file and sees them as an sqlite3_file, so `base`
// must stay the first member for the cast in HandleOf to hold.
struct PowerLossVfs::Handle {
    sqlite3_file base;
    PowerLossVfs* owner = nullptr;
    // Shared with the map of names, so an open handle keeps its data after Delete has removed the
    // name.
    std::shared_ptr<File> file;
    std::string name;
    bool deleteOnClose = false;
    bool syncsFolder = false;  // a log: its first sync also syncs the folder, as SQLite asks for
    bool mapsShm = false;
};

namespace {

constexpr const char* kName = "powerloss";

// "/a/b/profile.db" gives "/a/b". A name without a slash gives an empty string, so all such names
// count as one folder.
std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

PowerLossVfs::Handle& HandleOf(sqlite3_file* f) {
    return *reinterpret_cast<PowerLossVfs::Handle*>(f);
}

}  // namespace

PowerLossVfs::PowerLossVfs(uint32_t seed) : random_(seed) {
    // Must come before the registration below; afterwards the default layer found would be this
    // one, and the forwarded calls would call themselves.
    real_ = sqlite3_vfs_find(nullptr);
    // Version 2 is the first with the shared-memory methods, which carry the index of SQLite's
    // write-ahead log.
    methods_.iVersion = 2;
    methods_.xClose = &PowerLossVfs::Close;
    methods_.xRead = &PowerLossVfs::Read;
    methods_.xWrite = &PowerLossVfs::Write;
    methods_.xTruncate = &PowerLossVfs::Truncate;
    methods_.xSync = &PowerLossVfs::Sync;
    methods_.xFileSize = &PowerLossVfs::FileSize;
    methods_.xLock = &PowerLossVfs::Lock;
    methods_.xUnlock = &PowerLossVfs::Unlock;
    methods_.xCheckReservedLock = &PowerLossVfs::CheckReservedLock;
    methods_.xFileControl = &PowerLossVfs::FileControl;
    methods_.xSectorSize = &PowerLossVfs::SectorSize;
    methods_.xDeviceCharacteristics = &PowerLossVfs::DeviceCharacteristics;
    methods_.xShmMap = &PowerLossVfs::ShmMap;
    methods_.xShmLock = &PowerLossVfs::ShmLock;
    methods_.xShmBarrier = &PowerLossVfs::ShmBarrier;
    methods_.xShmUnmap = &PowerLossVfs::ShmUnmap;

    vfs_.iVersion = 2;
    vfs_.szOsFile = sizeof(Handle);
    vfs_.mxPathname = 1024;
    vfs_.zName = kName;
    vfs_.pAppData = this;
    vfs_.xOpen = &PowerLossVfs::Open;
    vfs_.xDelete = &PowerLossVfs::Delete;
    vfs_.xAccess = &PowerLossVfs::Access;
    vfs_.xFullPathname = &PowerLossVfs::FullPathname;
    vfs_.xRandomness = &PowerLossVfs::Randomness;
    vfs_.xSleep = &PowerLossVfs::Sleep;
    vfs_.xCurrentTime = &PowerLossVfs::CurrentTime;
    vfs_.xGetLastError = &PowerLossVfs::GetLastError;
    vfs_.xCurrentTimeInt64 = &PowerLossVfs::CurrentTimeInt64;
    sqlite3_vfs_register(&vfs_, 1);
}

PowerLossVfs::~PowerLossVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering a known layer again with 1 makes it the default, so later connections use real
    // files.
    sqlite3_vfs_register(real_, 1);
}

void PowerLossVfs::FailAt(uint64_t n) {
    untilFailure_ = n;
}

void PowerLossVfs::FailNow() {
    failed_ = true;
}

// After FailAt(3) the counter goes 3, 2, 1, 0: two operations pass and the third fails. Callers
// ask before they touch the file, so the failing operation changes nothing.
bool PowerLossVfs::Powered() {
    if (failed_) return false;
    if (untilFailure_ > 0 && --untilFailure_ == 0) failed_ = true;
    return !failed_;
}

void PowerLossVfs::Reboot(bool keepSomeUnsynced) {
    std::bernoulli_distribution survives(0.5);
    for (auto it = files_.begin(); it != files_.end();) {
        File& f = *it->second;
        // Changes replay in recorded order over the last synced image, each with its own draw, so
        // a later one can survive without an earlier one. On a 4096-byte file, losing a 4096-byte
        // write at 4096 and keeping one at 8192 leaves zeros from 4096 to 8191.
        for (const File::Change& c : f.unsynced) {
            if (keepSomeUnsynced && survives(random_)) {
                File::Apply(f.synced, c);
            } else {
                ++dropped_;
            }
        }
        f.unsynced.clear();
        f.now = f.synced;
        f.shm.clear();
        f.shmUsers = 0;
        // erase returns the following entry, which keeps the walk valid while files disappear.
        it = f.existsAfterLoss ? std::next(it) : files_.erase(it);
    }
    failed_ = false;
    untilFailure_ = 0;
}

// Marks the files present at this moment, the database as well as its log. A file created in the
// folder later needs another folder sync.
void PowerLossVfs::SyncFolder(const std::string& file) {
    const std::string folder = Folder(file);
    for (auto& [name, f] : files_) {
        if (Folder(name) == folder) f->existsAfterLoss = true;
    }
}

PowerLossVfs& PowerLossVfs::Of(sqlite3_vfs* vfs) {
    return *static_cast<PowerLossVfs*>(vfs->pAppData);
}

PowerLossVfs& PowerLossVfs::Of(sqlite3_file* file) {
    return *HandleOf(file).owner;
}

int PowerLossVfs::Open(sqlite3_vfs* vfs, sqlite3_filename zName, sqlite3_file* out, int flags,
                       int* outFlags) {
    PowerLossVfs& self = Of(vfs);
    // SQLite closes a file after a failed open only if `pMethods` is set, so it stays null until
    // the handle has been built.
    out->pMethods = nullptr;
    if (self.failed_) return SQLITE_CANTOPEN;
    // SQLite passes a null name for a temporary file; the counter gives each one its own entry.
    std::string name = zName ? zName : "/temporary-" + std::to_string(++self.temporaries_);
    auto it = self.files_.find(name);
    if (it == self.files_.end()) {
        if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
        it = self.files_.emplace(name, std::make_shared<File>()).first;
    }
    auto* handle = new (out) Handle{};
    handle->owner = &self;
    handle->file = it->second;
    handle->name = name;
    handle->deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
    handle->syncsFolder =
        (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL)) != 0;
    out->pMethods = &self.methods_;
    if (outFlags) *outFlags = flags;
    return SQLITE_OK;
}

int PowerLossVfs::Delete(sqlite3_vfs* vfs, const char* zName, int /*syncDir*/) {
    PowerLossVfs& self = Of(vfs);
    if (self.failed_) return SQLITE_IOERR_DELETE;
    // The removal lasts: it is not recorded as a change, so Reboot cannot undo it, and it does not
    // count towards FailAt.
    self.files_.erase(zName);
    return SQLITE_OK;
}

int PowerLossVfs::Access(sqlite3_vfs* vfs, const char* zName, int flags, int* result) {
    PowerLossVfs& self = Of(vfs);
    // A file held in memory passes whichever check `flags` asks for, be it existence or access.
    if (self.files_.contains(zName)) {
        *result = 1;
        return SQLITE_OK;
    }
    // Folders are real ones.
    return self.real_->xAccess(self.real_, zName, flags, result);
}

int PowerLossVfs::FullPathname(sqlite3_vfs* vfs, const char* zName, int size, char* out) {
    PowerLossVfs& self = Of(vfs);
    return self.real_->xFullPathname(self.real_, zName, size, out);
}

int PowerLossVfs::Randomness(sqlite3_vfs* vfs, int n, char* out) {
    PowerLossVfs& self = Of(vfs);
    // Drawn from the seeded generator that Reboot also uses, so the seed governs these bytes too.
    for (int i = 0; i < n; ++i) out[i] = static_cast<char>(self.random_());
    return n;
}

int PowerLossVfs::Sleep(sqlite3_vfs* vfs, int micros) {
    return Of(vfs).real_->xSleep(Of(vfs).real_, micros);
}

int PowerLossVfs::CurrentTime(sqlite3_vfs* vfs, double* out) {
    return Of(vfs).real_->xCurrentTime(Of(vfs).real_, out);
}

int PowerLossVfs::CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Of(vfs).real_->xCurrentTimeInt64(Of(vfs).real_, out);
}

int PowerLossVfs::GetLastError(sqlite3_vfs*, int, char*) {
    return 0;
}

int PowerLossVfs::Close(sqlite3_file* f) {
    PowerLossVfs& self = Of(f);
    Handle& h = HandleOf(f);
    if (h.deleteOnClose) self.files_.erase(h.name);
    // Open built the handle inside SQLite's memory, which SQLite frees as raw bytes; without this
    // call the name and the file reference would leak. Close works without power, so a connection
    // can be shut down after a loss.
    h.~Handle();
    return SQLITE_OK;
}

int PowerLossVfs::Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    if (Of(f).failed_) return SQLITE_IOERR_READ;
    const std::vector<char>& data = HandleOf(f).file->now;
    // Reading 20 bytes at offset 90 of a 100-byte file gives 10; an offset past the end gives a
    // negative difference, clamped to 0.
    const int64_t available = std::clamp<int64_t>(static_cast<int64_t>(data.size()) - offset, 0, amount);
    if (available > 0) std::memcpy(out, data.data() + offset, static_cast<size_t>(available));
    if (available == amount) return SQLITE_OK;
    // SQLite requires the unread tail to be zeroed on a short read.
    std::memset(static_cast<char*>(out) + available, 0, static_cast<size_t>(amount - available));
    return SQLITE_IOERR_SHORT_READ;
}

int PowerLossVfs::Write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
    if (!Of(f).Powered()) return SQLITE_IOERR_WRITE;
    File& file = *HandleOf(f).file;
    File::Change change{
        offset, std::vector<char>(static_cast<const char*>(in), static_cast<const char*>(in) + amount)};
    // Applied before the move below, which takes the bytes out of `change`.
    File::Apply(file.now, change);
    file.unsynced.push_back(std::move(change));
    return SQLITE_OK;
}

int PowerLossVfs::Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (!Of(f).Powered()) return SQLITE_IOERR_TRUNCATE;
    File& file = *HandleOf(f).file;
    File::Change change{size, {}, true};
    File::Apply(file.now, change);
    file.unsynced.push_back(std::move(change));
    return SQLITE_OK;
}

int PowerLossVfs::Sync(sqlite3_file* f, int /*flags*/) {
    PowerLossVfs& self = Of(f);
    if (!self.Powered()) return SQLITE_IOERR_FSYNC;
    Handle& h = HandleOf(f);
    // From here a loss cannot take back earlier writes to this file. A sync that fails has already
    // returned, leaving its changes unsynced.
    h.file->synced = h.file->now;
    h.file->unsynced.clear();
    if (h.syncsFolder) {
        self.SyncFolder(h.name);
        h.syncsFolder = false;
    }
    return SQLITE_OK;
}

int PowerLossVfs::FileSize(sqlite3_file* f, sqlite3_int64* size) {
    if (Of(f).failed_) return SQLITE_IOERR_FSTAT;
    *size = static_cast<sqlite3_int64>(HandleOf(f).file->now.size());
    return SQLITE_OK;
}

int PowerLossVfs::Lock(sqlite3_file* f, int) {
    // No lock state is kept, since only one connection is expected at a time.
    return Of(f).failed_ ? SQLITE_IOERR_LOCK : SQLITE_OK;
}

int PowerLossVfs::Unlock(sqlite3_file*, int) {
    return SQLITE_OK;
}

int PowerLossVfs::CheckReservedLock(sqlite3_file*, int* result) {
    *result = 0;
    return SQLITE_OK;
}

int PowerLossVfs::FileControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

int PowerLossVfs::SectorSize(sqlite3_file*) {
    return 4096;
}

int PowerLossVfs::DeviceCharacteristics(sqlite3_file*) {
    // A write either lands whole or not at all, and never harms its neighbours.
    return SQLITE_IOCAP_POWERSAFE_OVERWRITE;
}

int PowerLossVfs::ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (Of(f).failed_) return SQLITE_IOERR_SHMMAP;
    Handle& h = HandleOf(f);
    File& file = *h.file;
    // A handle counts as one user however many regions it maps.
    if (!h.mapsShm) {
        h.mapsShm = true;
        ++file.shmUsers;
    }
    *out = nullptr;
    if (static_cast<size_t>(region) >= file.shm.size()) {
        if (!extend) return SQLITE_OK;
        // Asking for region 2 of an empty index creates 0, 1 and 2, zeroed as SQLite expects. Each
        // region is its own allocation, so pointers handed out earlier stay valid when the vector
        // grows.
        while (file.shm.size() <= static_cast<size_t>(region))
            file.shm.push_back(std::make_unique<char[]>(static_cast<size_t>(size)));
    }
    *out = file.shm[static_cast<size_t>(region)].get();
    return SQLITE_OK;
}

int PowerLossVfs::ShmLock(sqlite3_file* f, int, int, int) {
    return Of(f).failed_ ? SQLITE_IOERR_SHMLOCK : SQLITE_OK;
}

void PowerLossVfs::ShmBarrier(sqlite3_file*) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

int PowerLossVfs::ShmUnmap(sqlite3_file* f, int deleteFlag) {
    Handle& h = HandleOf(f);
    if (!h.mapsShm) return SQLITE_OK;
    h.mapsShm = false;
    if (--h.file->shmUsers == 0 && deleteFlag) h.file->shm.clear();
    return SQLITE_OK;
}

}  // namespace engine::test
