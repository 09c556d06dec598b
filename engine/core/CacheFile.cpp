/*
 * Stores and reads back binary cache records that are valid only for the program build that wrote
 * them. A record starts with a magic, a format number and the program file's stamp, goes on with
 * the caller's data, and ends in a checksum over all before it. BeginRecord, the caller's puts,
 * Seal and WriteWhole make one, in that order; a file's bytes go through OpenRecord, and are then
 * read in the order they were written. Missing or outdated data comes back as an empty result,
 * damaged data as an error.
 */
#include "engine/core/CacheFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine::cache {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kMul1 = 0x87c37b91114253d5ull;
constexpr uint64_t kMul2 = 0x4cf5ad432745937full;

// Each step can be undone, so two different inputs never give the same output. The shifts bring
// high bits down, since multiplying only carries changes upward.
uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

/// Closes a descriptor when it goes.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

fs::path UserDir() {
    fs::path base;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CACHE_HOME is invalid and ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (home && *home) {
        // Reached too when XDG_CACHE_HOME is set but relative. The password entry serves a process
        // started without HOME, and the temporary folder is the last resort.
        base = fs::path(home) / ".cache";
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir) {
        base = fs::path(user->pw_dir) / ".cache";
    } else {
        base = fs::temp_directory_path();
    }
    return base / "errandcity";
}

std::optional<FileStamp> ProgramStamp() {
    // Looked up once per process, so the records it writes and those it checks are held against
    // the same stamp.
    static const std::optional<FileStamp> stamp = FileStamp::Of("/proc/self/exe");
    return stamp;
}

void Hasher::Word(uint64_t w) {
    h_ ^= w * kMul1;
    // Rotating makes the order of words count. The added constant keeps zero words from leaving a
    // zero state at zero.
    h_ = std::rotl(h_, 31) * kMul2 + 0x52dce729;
}

void Hasher::Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_ += size;
    // Bytes short of a full word wait in carry_ for the next call, so the hash does not depend on
    // how the data was cut up. Adding 5 bytes and then 6 completes one word with 3 of the 6 and
    // carries 3, just as adding 11 at once does.
    if (carried_) {
        const size_t take = std::min(size, sizeof(carry_) - carried_);
        std::memcpy(carry_ + carried_, p, take);
        carried_ += take;
        p += take;
        size -= take;
        if (carried_ < sizeof(carry_)) return;
        uint64_t w;
        std::memcpy(&w, carry_, 8);
        Word(w);
        carried_ = 0;
    }
    // Eight bytes a step: a scene file's content is hashed on every first load of a process.
    for (; size >= 8; p += 8, size -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        Word(w);
    }
    if (size) std::memcpy(carry_, p, size);
    carried_ = size;
}

uint64_t Hasher::Finish() const {
    uint64_t tail = 0;
    if (carried_) std::memcpy(&tail, carry_, carried_);
    // The tail is padded with zeros, so "a" and "a" followed by a zero byte give the same tail;
    // the total size tells them apart.
    return Mix((h_ ^ tail * kMul1) + size_ * kMul2);
}

uint64_t Hash(const void* data, size_t size, uint64_t seed) {
    Hasher h(seed);
    h.Add(data, size);
    return h.Finish();
}

std::optional<uint64_t> HashOfFile(const fs::path& file) {
    const Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) return std::nullopt;
    // A piece at a time through one small buffer: a large file costs no memory of its own.
    unsigned char piece[1 << 16];
    Hasher h;
    for (;;) {
        const ssize_t got = ::read(in.fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        h.Add(piece, static_cast<size_t>(got));
    }
    return h.Finish();
}

// Returns false for a file that is not there and an error for one that cannot be read. The buffer
// can be used again for the next file: it is grown if too small and cut to the bytes read at the
// end.
Result<bool> ReadInto(const fs::path& file, std::vector<unsigned char>& bytes) {
    const Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        return Fail("cannot open '" + file.string() + "': " + std::generic_category().message(errno));
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return Fail("'" + file.string() + "' is not a file");
    // Room for one byte more than the file has, so that a file grown since is read to its end.
    size_t used = 0;
    bytes.resize(std::max(bytes.size(), static_cast<size_t>(info.st_size) + 1));
    for (;;) {
        // A read into no room returns 0 and would pass for the end of the file, so the buffer
        // grows first. For an unchanged 100-byte file it has at least 101 bytes, and the read that
        // finds the end needs no growth.
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(in.fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            return Fail("cannot read '" + file.string() + "': " + std::generic_category().message(errno));
        if (got == 0) break;
        used += static_cast<size_t>(got);
    }
    bytes.resize(used);
    return true;
}

Result<std::optional<MappedFile>> MappedFile::Open(const fs::path& file) {
    const Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::optional<MappedFile>();
        return Fail("cannot open '" + file.string() + "': " + std::generic_category().message(errno));
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return Fail("'" + file.string() + "' is not a file");
    const auto size = static_cast<size_t>(info.st_size);
    // mmap refuses a length of 0, so an empty file becomes a null mapping, which the destructor
    // skips.
    if (size == 0) return std::optional<MappedFile>(MappedFile(nullptr, 0));
    // The mapping outlives the descriptor, which closes on return.
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, in.fd, 0);
    if (p == MAP_FAILED)
        return Fail("cannot read '" + file.string() + "': " + std::generic_category().message(errno));
    return std::optional<MappedFile>(MappedFile(static_cast<const unsigned char*>(p), size));
}

MappedFile::MappedFile(MappedFile&& other) noexcept : data_(other.data_), size_(other.size_) {
    // Leaves the source with nothing to unmap, so the pages are released once.
    other.data_ = nullptr;
    other.size_ = 0;
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
}

Result<> WriteWhole(const fs::path& file, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return Fail("cannot make the folder '" + file.parent_path().string() + "': " + ec.message());
    // Named for this process, so that two writing the same file do not write into each other's.
    const fs::path part = file.string() + ".part" + std::to_string(::getpid());
    {
        // The enclosing block closes the file before it is renamed.
        const Descriptor out{::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (out.fd < 0)
            return Fail("cannot write '" + part.string() + "': " + std::generic_category().message(errno));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(out.fd, bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                // Taken before the removal, which can change errno.
                const std::string why = std::generic_category().message(errno);
                fs::remove(part, ec);
                return Fail("cannot write '" + part.string() + "': " + why);
            }
            done += static_cast<size_t>(put);
        }
    }
    // The part file lies in the same folder, so the rename replaces the old file in one step: a
    // reader opens either the old content or the new, never half of it.
    fs::rename(part, file, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(part, ec);
        return Fail("cannot move '" + part.string() + "' into place: " + why);
    }
    return {};
}

void KeepNewest(const fs::path& dir, std::string_view prefix, std::string_view extension, size_t count) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    // A folder that cannot be opened gives an empty walk, and nothing is removed.
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(prefix) || e.path().extension() != extension) continue;
        files.emplace_back(e.last_write_time(ec), e.path());
    }
    if (files.size() <= count) return;
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Sorted newest first: with a count of 2 and five matching files, indexes 2 to 4 go.
    for (size_t i = count; i < files.size(); ++i) fs::remove(files[i].second, ec);
}

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
    return text;
}

void Writer::PutString(std::string_view text) {
    Put(static_cast<uint32_t>(text.size()));
    PutBytes(text.data(), text.size());
}

void Writer::PutBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
}

void Writer::Align(size_t alignment) {
    // Rounds up with zeros: 13 bytes at alignment 8 become (13 + 7) / 8 * 8 = 16, and 16 stay 16.
    // The reader must align at the same points.
    bytes_.resize((bytes_.size() + alignment - 1) / alignment * alignment, 0);
}

std::vector<unsigned char> Writer::Seal() {
    // Summed before it is appended, so the checksum does not cover itself. The bytes are then
    // moved out, which makes this the writer's last call.
    const uint64_t sum = Hash(bytes_.data(), bytes_.size());
    Put(sum);
    return std::move(bytes_);
}

std::optional<Reader> Reader::Open(const unsigned char* data, size_t size) {
    if (size < sizeof(uint64_t)) return std::nullopt;
    // Of 40 bytes the first 32 are the body and the last 8 the checksum; the reader gets the body
    // alone.
    const size_t body = size - sizeof(uint64_t);
    uint64_t sum = 0;
    std::memcpy(&sum, data + body, sizeof(sum));
    if (sum != Hash(data, body)) return std::nullopt;
    return Reader(data, body);
}

bool Reader::GetString(std::string& text) {
    uint32_t size = 0;
    if (!Get(size)) return false;
    const unsigned char* p = GetBytes(size);
    if (!p) return false;
    text.assign(reinterpret_cast<const char*>(p), size);
    return true;
}

bool Reader::Align(size_t alignment) {
    const size_t to = (at_ + alignment - 1) / alignment * alignment;
    if (to > size_) return false;
    at_ = to;
    return true;
}

const unsigned char* Reader::GetBytes(size_t size) {
    // at_ never passes size_, so the subtraction cannot wrap, while at_ + size could with a huge
    // length from a damaged file. A refused read leaves the position alone.
    if (size_ - at_ < size) return nullptr;
    const unsigned char* p = data_ + at_;
    at_ += size;
    return p;
}

Result<Writer> BeginRecord(const RecordKind& kind) {
    const std::optional<FileStamp> program = ProgramStamp();
    if (!program) return Fail("the running program's file cannot be looked at");
    Writer w;
    w.PutBytes(kind.magic, sizeof(kind.magic));
    w.Put(kind.format);
    w.Put(program->size);
    w.Put(program->changedNs);
    return w;
}

Result<std::optional<Reader>> OpenRecord(const unsigned char* data, size_t size, const RecordKind& kind) {
    uint32_t format = 0;
    if (size < sizeof(kind.magic) + sizeof(format) || std::memcmp(data, kind.magic, sizeof(kind.magic)))
        return Fail(std::string("not a ") + kind.name);
    std::memcpy(&format, data + sizeof(kind.magic), sizeof(format));
    // Checked ahead of the checksum, so a record of another format counts as outdated, not
    // damaged.
    if (format != kind.format) return std::optional<Reader>();
    std::optional<Reader> r = Reader::Open(data, size);
    if (!r) return Fail("checksum mismatch");
    r->GetBytes(sizeof(kind.magic) + sizeof(format));
    FileStamp program;
    if (!r->Get(program.size) || !r->Get(program.changedNs)) return Fail("cut short");
    // A rebuilt program has another size or change time, so records of the earlier build are
    // passed over and can be made anew.
    if (program != ProgramStamp()) return std::optional<Reader>();
    return r;
}

}  // namespace engine::cache
