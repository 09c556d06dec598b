/*
 * Keeps a clip as one sealed record: name, sample rate, sample count, then the raw floats. Store
 * and Load must agree on that order and on the field types. Load has three outcomes: the clip, an
 * empty optional when there is no file or its record is for another build or name, and a failure
 * when the file can't be opened or its content is damaged.
 */
#include "engine/audio/ClipFile.h"

#include <cstring>

#include "engine/core/AssetId.h"
#include "engine/core/CacheFile.h"

namespace engine {
namespace {

constexpr cache::RecordKind kKind{{'E', 'C', 'S', 'O', 'U', 'N', 'D', 'S'}, 1, "sound cache file"};
// Longer than any clip the game makes; a count beyond it is damage.
constexpr uint64_t kMaxSamples = 64u << 20;

}  // namespace

std::filesystem::path ClipFile::DefaultDir() {
    return cache::UserDir() / "sounds";
}

std::filesystem::path ClipFile::FileFor(const std::string& name) const {
    // The name is the game's own, but a file name is made of plain characters only.
    return dir_ / ("clip-" + (IsPlainAssetName(name) ? name : cache::Hex(cache::Hash(name))) + ".bin");
}

Result<std::optional<AudioClip>> ClipFile::Load(const std::string& name) const {
    const std::filesystem::path file = FileFor(name);
    Result<std::optional<cache::MappedFile>> read = cache::MappedFile::Open(file);
    if (!read) return Fail(read.error());
    if (!*read) return std::optional<AudioClip>();
    const cache::MappedFile& bytes = **read;
    const auto damaged = [&](const std::string& what) {
        return Fail("sound cache file '" + file.string() + "' is damaged (" + what + ")");
    };
    Result<std::optional<cache::Reader>> opened = cache::OpenRecord(bytes.data(), bytes.size(), kKind);
    if (!opened) return damaged(opened.error());
    if (!*opened) return std::optional<AudioClip>();  // another build's: made again
    cache::Reader& r = **opened;
    AudioClip clip;
    uint64_t count = 0;
    if (!r.GetString(clip.name) || !r.Get(clip.sampleRate) || !r.Get(count)) return damaged("cut short");
    // Names that are not plain share the space of hashes, so two could meet in one file; the other
    // clip's record then counts as none kept.
    if (clip.name != name) return std::optional<AudioClip>();
    // The count is checked before it is used: at most 64 Mi samples of 4 bytes, 256 MiB, so the
    // size below can't overflow.
    if (clip.sampleRate <= 0 || count > kMaxSamples) return damaged("impossible clip");
    const unsigned char* samples = r.GetBytes(static_cast<size_t>(count) * sizeof(float));
    // Bytes left over after the samples fail the load as well as missing ones.
    if (!samples || !r.done()) return damaged("cut short");
    clip.samples.resize(static_cast<size_t>(count));
    // The clip gets its own copy, as the mapped file is held only by this call.
    std::memcpy(clip.samples.data(), samples, clip.samples.size() * sizeof(float));
    return std::optional<AudioClip>(std::move(clip));
}

Result<> ClipFile::Store(const AudioClip& clip) const {
    Result<cache::Writer> begun = cache::BeginRecord(kKind);
    if (!begun) return Fail(begun.error());
    cache::Writer& w = *begun;
    w.PutString(clip.name);
    w.Put(clip.sampleRate);
    w.Put(static_cast<uint64_t>(clip.samples.size()));
    w.PutBytes(clip.samples.data(), clip.samples.size() * sizeof(float));
    if (Result<> written = cache::WriteWhole(FileFor(clip.name), w.Seal()); !written)
        return Fail(written.error());
    return {};
}

}  // namespace engine
