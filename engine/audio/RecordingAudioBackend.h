#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// One call a source made on the backend, as tests read it.
struct AudioEvent {
    enum class Kind { Play, OneShot, Stop, Mute, Volume, ListenerVolume, Pitch };
    Kind kind = Kind::Play;
    std::string source;  ///< scene path of the source's object (empty for the listener)
    std::string clip;    ///< clip name for Play / OneShot
    float volume = 1.0f;
    bool loop = false;
    bool muted = false;  ///< the source's mute state when the event happened
    float pitch = 1.0f;  ///< for Pitch, and the source's pitch when a clip started
};

const char* AudioEventKindName(AudioEvent::Kind kind);

/// Keeps every call in order instead of making a sound.
class RecordingAudioBackend : public AudioBackend {
public:
    void Play(const SourceHandle& source, const AudioClip& clip, float volume, bool loop,
              bool oneShot) override;
    void Stop(const SourceHandle& source) override;
    void SetMute(const SourceHandle& source, bool muted) override;
    void SetVolume(const SourceHandle& source, float volume) override;
    void SetPitch(const SourceHandle& source, float pitch) override;
    void SetListenerVolume(float volume) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }
    /// Events of one kind, optionally only those of one source path.
    std::vector<AudioEvent> Of(AudioEvent::Kind kind, std::string_view source = {}) const;
    float listenerVolume() const { return listenerVolume_; }
    bool IsMuted(std::string_view source) const;
    float PitchOf(std::string_view source) const;

private:
    std::vector<AudioEvent> events_;
    std::unordered_map<std::string, bool> muted_;
    std::unordered_map<std::string, float> pitch_;
    float listenerVolume_ = 1.0f;
};

}  // namespace engine
