#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileStamp.h"
#include "engine/core/Result.h"

namespace engine {

/// Files the game keeps in the user's cache folder: what it can make again, kept so that the next
/// process does not. Whatever is wrong with one means only that it is made again.
namespace cache {

/// The game's folder in the user's cache: $XDG_CACHE_HOME/errandcity, or ~/.cache/errandcity.
std::filesystem::path UserDir();

/// The running program's file, as it was when it started: what a process made is valid for another
/// only while both run the same build. Nothing when it cannot be looked at.
std::optional<FileStamp> ProgramStamp();

/// A 64-bit hash of bytes given in pieces of any size, to tell a file's content or a damaged record;
/// not for untrusted input. The pieces' sizes do not change it.
class Hasher {
public:
    explicit Hasher(uint64_t seed = 0) : h_(seed) {}
    void Add(const void* data, size_t size);
    uint64_t Finish() const;

private:
    void Word(uint64_t w);
    uint64_t h_;
    uint64_t size_ = 0;
    unsigned char carry_[8] = {};
    size_t carried_ = 0;
};

uint64_t Hash(const void* data, size_t size, uint64_t seed = 0);
inline uint64_t Hash(std::string_view text, uint64_t seed = 0) {
    return Hash(text.data(), text.size(), seed);
}

/// The hash of a file's content, read in pieces; nothing when it cannot be read.
std::optional<uint64_t> HashOfFile(const std::filesystem::path& file);

/// Reads the whole file into `bytes` (its room kept for the next file): false when there is no such
/// file; a failure naming it when it cannot be read. For small files read often, where mapping each
/// would cost more than the copy.
Result<bool> ReadInto(const std::filesystem::path& file, std::vector<unsigned char>& bytes);

/// A file mapped into memory, read-only, for as long as this lives: a record is read where the system
/// keeps the file, neither copied nor cleared first.
class MappedFile {
public:
    /// Nothing when there is no such file; a failure naming it when it cannot be read.
    static Result<std::optional<MappedFile>> Open(const std::filesystem::path& file);
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&&) = delete;
    ~MappedFile();

    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    MappedFile(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    const unsigned char* data_;
    size_t size_;
};

/// Writes the file beside its place, then moves it in, so that it is whole or absent; the folder is
/// made when missing.
Result<> WriteWhole(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);

/// Removes the oldest files named `prefix`*`extension` in `dir` beyond the newest `count`.
void KeepNewest(const std::filesystem::path& dir, std::string_view prefix, std::string_view extension,
                size_t count);

/// Sixteen hex digits.
std::string Hex(uint64_t value);

/// Builds a record: plain values in the machine's own layout, strings with their length, and at the
/// end (Seal) a hash of everything before it.
class Writer {
public:
    template <class T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        bytes_.insert(bytes_.end(), p, p + sizeof(T));
    }
    void PutString(std::string_view text);
    void PutBytes(const void* data, size_t size);
    /// Pads to a multiple of `alignment` from the record's start, so that values written next can be
    /// read in place (Reader::Align).
    void Align(size_t alignment);
    const std::vector<unsigned char>& bytes() const { return bytes_; }
    /// Appends the hash; the record is complete.
    std::vector<unsigned char> Seal();

private:
    std::vector<unsigned char> bytes_;
};

/// Reads a record Writer made. Every read says whether there was room for it, so that a record cut
/// short or altered is refused rather than read past its end.
class Reader {
public:
    /// Null when the bytes are too short for their hash or it does not match.
    static std::optional<Reader> Open(const unsigned char* data, size_t size);

    template <class T>
    bool Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (size_ - at_ < sizeof(T)) return false;
        std::memcpy(&value, data_ + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetString(std::string& text);
    /// A view of the next `size` bytes, which stay in the caller's buffer.
    const unsigned char* GetBytes(size_t size);
    /// Skips what Writer::Align padded; the bytes that follow lie at that alignment when the record
    /// itself does (a mapped file starts on a page).
    bool Align(size_t alignment);
    bool done() const { return at_ == size_; }

private:
    Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    const unsigned char* data_;
    size_t size_;
    size_t at_ = 0;
};

/// What a kept record begins with: its kind (eight letters), the format it is written in and the
/// program that wrote it. One of another format or program is not damage: the next write replaces it.
struct RecordKind {
    char magic[8];
    uint32_t format;
    const char* name;  // "scene record": bytes that are not one are "not a scene record"
};

/// A record of `kind` begun for the running program; a failure when its file cannot be looked at.
Result<Writer> BeginRecord(const RecordKind& kind);

/// The record of `kind` in the bytes, read past its beginning. Nothing when another format or
/// program wrote it; a failure saying what is wrong when the bytes are not such a record, fail their
/// hash or are cut short.
Result<std::optional<Reader>> OpenRecord(const unsigned char* data, size_t size, const RecordKind& kind);

}  // namespace cache
}  // namespace engine
