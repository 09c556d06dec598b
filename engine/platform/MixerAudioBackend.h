#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Result.h"

struct Mix_Chunk;

namespace engine {
class World;
}

namespace engine::platform {

/// Sound on the audio device through SDL2_mixer: each play takes a free mixer channel, so one-shots
/// overlap; a source's mute and volume and the listener volume reach its playing channels at once.
/// A source's assigned clip plays through a resampler on its channel, so its pitch can follow a
/// value that changes every frame (an engine's revs) without restarting the clip.
class MixerAudioBackend : public AudioBackend {
public:
    /// Fails when no audio device opens. `driver` picks an SDL audio driver (tests use "dummy"); null
    /// leaves the choice to SDL.
    static Result<std::unique_ptr<MixerAudioBackend>> Open(const char* driver = nullptr);
    ~MixerAudioBackend() override;

    void Play(const SourceHandle& source, const AudioClip& clip, float volume, bool loop,
              bool oneShot) override;
    void Stop(const SourceHandle& source) override;
    void SetMute(const SourceHandle& source, bool muted) override;
    void SetVolume(const SourceHandle& source, float volume) override;
    void SetPitch(const SourceHandle& source, float pitch) override;
    void SetListenerVolume(float volume) override;
    void Release(const SourceHandle& source) override;

    /// Channels of the source still sounding.
    int PlayingChannels(uint32_t source) const;
    /// The mixer volume (0..128) a channel is set to now.
    static int ChannelVolume(int channel);
    /// Clip samples the source's assigned playback moves on per second of sound out (its clip's rate
    /// times its pitch); 0 when it plays nothing.
    double PlaybackRate(uint32_t source) const;

private:
    MixerAudioBackend() = default;
    struct Chunk;
    struct Voice;
    static void Resample(int channel, void* stream, int bytes, void* voice);
    struct Channel {
        uint32_t source = 0;
        float volume = 1.0f;
        bool assigned = false;  // the source's Play, not a one-shot
        const Mix_Chunk* chunk = nullptr;
        std::unique_ptr<Voice> voice;  // the resampler of an assigned play
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    std::unique_ptr<Voice> MakeVoice(const AudioClip& clip, bool loop, float pitch);
    void Expire(int channel);
    bool Owns(int channel, uint32_t source) const;
    void Apply(int channel);

    int rate_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
    float listener_ = 1.0f;
    std::unordered_set<uint32_t> muted_;
    std::unordered_map<uint32_t, float> pitch_;
    std::vector<Channel> mixer_;
    std::unordered_map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
};

/// Gives the world's AudioSystem the device backend, or keeps the null one (and says so) when no
/// device opens; the game plays on either way. Returns whether the device is in use.
bool InstallAudioDevice(World& world, const char* driver = nullptr);
/// The same with a device opened already (or the reason there is none).
bool InstallAudioBackend(World& world, Result<std::unique_ptr<MixerAudioBackend>> device);

}  // namespace engine::platform
