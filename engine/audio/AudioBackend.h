#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct AudioClip;

/// Which audio source a backend call is about: a stable id and the source object's scene path.
struct SourceHandle {
    uint32_t id = 0;
    std::string path;
};

/// Where audio sources send their sound: the device (platform) or a recorder (tests).
/// Volumes are 0..1 before the listener volume; the backend applies the listener volume itself.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a clip on the source. A non-one-shot play replaces the source's current assigned-clip
    /// playback; a one-shot overlaps whatever the source plays.
    virtual void Play(const SourceHandle& source, const AudioClip& clip, float volume, bool loop,
                      bool oneShot) = 0;
    /// Stops everything the source plays, one-shots included.
    virtual void Stop(const SourceHandle& source) = 0;
    virtual void SetMute(const SourceHandle& source, bool muted) = 0;
    virtual void SetVolume(const SourceHandle& source, float volume) = 0;
    /// The rate the source's assigned clip plays at (1: as recorded), now and for its later plays.
    virtual void SetPitch(const SourceHandle& /*source*/, float /*pitch*/) {}
    virtual void SetListenerVolume(float volume) = 0;
    /// The source is gone; the backend may free what it holds for it.
    virtual void Release(const SourceHandle& /*source*/) {}
};

/// Plays nothing (headless runs without a device).
class NullAudioBackend : public AudioBackend {
public:
    void Play(const SourceHandle&, const AudioClip&, float, bool, bool) override {}
    void Stop(const SourceHandle&) override {}
    void SetMute(const SourceHandle&, bool) override {}
    void SetVolume(const SourceHandle&, float) override {}
    void SetListenerVolume(float) override {}
};

}  // namespace engine
