#include "engine/audio/ClipFile.h"

#include <cstring>

#include "engine/core/AssetId.h"
#include "engine/core/CacheFile.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'E', 'C', 'S', 'O', 'U', 'N', 'D', 'S'};
constexpr uint32_t kFormat = 1;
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
    const auto damaged = [&](const char* what) {
        return Fail("sound cache file '" + file.string() + "' is damaged (" + what + ")");
    };
    uint32_t format = 0;
    if (bytes.size() < sizeof(kMagic) + sizeof(format) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)))
        return damaged("not a sound cache file");
    std::memcpy(&format, bytes.data() + sizeof(kMagic), sizeof(format));
    if (format != kFormat) return std::optional<AudioClip>();  // another build's: made again
    std::optional<cache::Reader> opened = cache::Reader::Open(bytes.data(), bytes.size());
    if (!opened) return damaged("checksum mismatch");
    cache::Reader& r = *opened;
    r.GetBytes(sizeof(kMagic) + sizeof(format));
    FileStamp program;
    AudioClip clip;
    uint64_t count = 0;
    if (!r.Get(program.size) || !r.Get(program.changedNs) || !r.GetString(clip.name) ||
        !r.Get(clip.sampleRate) || !r.Get(count))
        return damaged("cut short");
    if (program != cache::ProgramStamp() || clip.name != name) return std::optional<AudioClip>();
    if (clip.sampleRate <= 0 || count > kMaxSamples) return damaged("impossible clip");
    const unsigned char* samples = r.GetBytes(static_cast<size_t>(count) * sizeof(float));
    if (!samples || !r.done()) return damaged("cut short");
    clip.samples.resize(static_cast<size_t>(count));
    std::memcpy(clip.samples.data(), samples, clip.samples.size() * sizeof(float));
    return std::optional<AudioClip>(std::move(clip));
}

Result<> ClipFile::Store(const AudioClip& clip) const {
    const std::optional<FileStamp> program = cache::ProgramStamp();
    if (!program) return Fail("the running program's file cannot be looked at");
    cache::Writer w;
    w.PutBytes(kMagic, sizeof(kMagic));
    w.Put(kFormat);
    w.Put(program->size);
    w.Put(program->changedNs);
    w.PutString(clip.name);
    w.Put(clip.sampleRate);
    w.Put(static_cast<uint64_t>(clip.samples.size()));
    w.PutBytes(clip.samples.data(), clip.samples.size() * sizeof(float));
    if (Result<> written = cache::WriteWhole(FileFor(clip.name), w.Seal()); !written)
        return Fail(written.error());
    return {};
}

}  // namespace engine
