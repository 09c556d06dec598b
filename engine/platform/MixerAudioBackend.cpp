#include "engine/platform/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::platform {
namespace {

constexpr int kMixerChannels = 32;

}  // namespace

// The converted samples must outlive the chunk that points at them.
struct MixerAudioBackend::Chunk {
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
    size_t sampleCount = 0;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

Result<std::unique_ptr<MixerAudioBackend>> MixerAudioBackend::Open(const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Fail(std::string("no audio device: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string error = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(std::move(error));
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    Mix_QuerySpec(&b->rate_, &b->format_, &b->channels_);
    b->mixer_.resize(static_cast<size_t>(Mix_AllocateChannels(kMixerChannels)));
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    auto& slot = chunks_[&clip];
    // A clip replaced in the library under the same address is converted again.
    if (slot && slot->sampleCount == clip.samples.size()) return slot->chunk;
    slot.reset();
    if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(channels_),
                          rate_) < 0) {
        Log::Warning("audio: cannot convert clip '" + clip.name + "': " + SDL_GetError());
        return nullptr;
    }
    auto chunk = std::make_unique<Chunk>();
    const size_t inBytes = clip.samples.size() * sizeof(float);
    cvt.len = static_cast<int>(inBytes);
    chunk->bytes.resize(inBytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::vector<float> clamped(clip.samples);
    for (float& s : clamped) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    std::memcpy(chunk->bytes.data(), clamped.data(), inBytes);
    cvt.buf = chunk->bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("audio: cannot convert clip '" + clip.name + "': " + SDL_GetError());
        return nullptr;
    }
    const auto outBytes = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    chunk->chunk = Mix_QuickLoad_RAW(chunk->bytes.data(), outBytes);
    chunk->sampleCount = clip.samples.size();
    slot = std::move(chunk);
    return slot->chunk;
}

bool MixerAudioBackend::Owns(int channel, uint32_t source) const {
    const Channel& c = mixer_[static_cast<size_t>(channel)];
    return c.source == source && Mix_Playing(channel) && Mix_GetChunk(channel) == c.chunk;
}

void MixerAudioBackend::Apply(int channel) {
    const Channel& c = mixer_[static_cast<size_t>(channel)];
    const float v = muted_.contains(c.source) ? 0.0f : ClampVolume(c.volume) * listener_;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::Play(const SourceHandle& source, const AudioClip& clip, float volume, bool loop,
                             bool oneShot) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    if (!oneShot) {
        for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) {
            if (Owns(ch, source.id) && mixer_[static_cast<size_t>(ch)].assigned) Mix_HaltChannel(ch);
        }
    }
    // Volume first, so the first samples already play at the right level.
    const int ch = Mix_GroupAvailable(-1);
    if (ch < 0) return;  // every channel busy: the sound is dropped, as on a device
    mixer_[static_cast<size_t>(ch)] = {source.id, volume, !oneShot, chunk};
    Apply(ch);
    Mix_PlayChannel(ch, chunk, loop && !oneShot ? -1 : 0);
}

void MixerAudioBackend::Stop(const SourceHandle& source) {
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) {
        if (Owns(ch, source.id)) Mix_HaltChannel(ch);
    }
}

void MixerAudioBackend::SetMute(const SourceHandle& source, bool muted) {
    muted ? (void)muted_.insert(source.id) : (void)muted_.erase(source.id);
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) {
        if (Owns(ch, source.id)) Apply(ch);
    }
}

void MixerAudioBackend::SetVolume(const SourceHandle& source, float volume) {
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) {
        if (!Owns(ch, source.id)) continue;
        mixer_[static_cast<size_t>(ch)].volume = volume;
        Apply(ch);
    }
}

void MixerAudioBackend::SetListenerVolume(float volume) {
    listener_ = ClampVolume(volume);
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) Apply(ch);
}

void MixerAudioBackend::Release(const SourceHandle& source) {
    muted_.erase(source.id);
}

int MixerAudioBackend::PlayingChannels(uint32_t source) const {
    int n = 0;
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) n += Owns(ch, source) ? 1 : 0;
    return n;
}

int MixerAudioBackend::ChannelVolume(int channel) {
    return Mix_Volume(channel, -1);
}

bool InstallAudioDevice(World& world, const char* driver) {
    AudioSystem* audio = world.Get<AudioSystem>();
    if (!audio) audio = &world.AddSubsystem<AudioSystem>();
    Result<std::unique_ptr<MixerAudioBackend>> device = MixerAudioBackend::Open(driver);
    if (!device) {
        Log::Warning(device.error() + "; playing without sound");
        audio->SetBackend(std::make_unique<NullAudioBackend>());
        return false;
    }
    audio->SetBackend(std::move(device).value());
    return true;
}

}  // namespace engine::platform
