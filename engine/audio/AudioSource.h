#pragma once

#include <cstdint>

#include "engine/core/AssetId.h"
#include "engine/core/Component.h"

namespace engine {

class AudioBackend;
struct AudioClip;
struct SourceHandle;

/// Plays clips from the world's ClipLibrary through the AudioSystem's backend.
/// `clip` is the assigned clip: Play() starts it from the beginning; PlayOneShot() overlaps another
/// clip and leaves `clip` alone. Playback time is tracked with real frame time, as a device keeps
/// playing while the game is paused.
///
/// The pitch speeds the assigned clip up (above 1) or slows it down, and can change while it plays:
/// an engine's note follows its revs. One-shots always play at their own pitch.
class AudioSource : public Component {
    EC_COMPONENT(AudioSource)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume_)
            .Field("loop", &AudioSource::loop)
            .Field("mute", &AudioSource::mute_)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("pitch", &AudioSource::pitch_)
            .Handler("Play", &AudioSource::Play)
            .Handler("Stop", &AudioSource::Stop);
    }

    ClipId clip;
    bool loop = false;
    /// Plays the assigned clip each time the source is enabled.
    bool playOnAwake = false;

    /// Starts the assigned clip from its beginning, replacing its current playback.
    void Play();
    /// Plays a clip once over whatever the source plays; volumeScale multiplies the source volume.
    void PlayOneShot(const ClipId& oneShot, float volumeScale = 1.0f);
    /// Stops all playback of the source.
    void Stop();

    bool mute() const { return mute_; }
    void SetMute(bool mute);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    /// Clamped to kMinPitch..kMaxPitch; anything not a number counts as 1.
    void SetPitch(float pitch);
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;

    /// The assigned clip is playing (one-shots do not count).
    bool isPlaying() const { return playing_; }
    /// Tells a backend that has just taken over (the device, opened after the first scene started) what
    /// this source is doing: its mute, volume and pitch, and its assigned clip again if it plays.
    void ResendToBackend();
    /// Seconds into the assigned clip.
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    AudioBackend* Backend() const;
    const AudioClip* Resolve(const ClipId& id) const;
    SourceHandle Handle();
    bool CanPlay(const char* what) const;

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
    float time_ = 0.0f;
    float length_ = 0.0f;
    uint32_t id_ = 0;
};

}  // namespace engine
