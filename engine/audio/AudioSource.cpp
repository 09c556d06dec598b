/*
 * Turns a component's play, mute, volume and pitch calls into backend calls and keeps a playback
 * clock of its own beside them, since the backend reports nothing back. Play resolves the clip,
 * notes its length and starts the clock; OnFrame moves the clock on and wraps or ends the
 * playback. The backend is looked up for each call, so a replaced one gets the very next call.
 * Without an AudioSystem the calls are dropped, yet the clock still runs.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

AudioBackend* AudioSource::Backend() const {
    AudioSystem* audio = world().Get<AudioSystem>();
    return audio ? &audio->backend() : nullptr;
}

// The id is taken on first use and then kept; 0 means none yet, as the system counts up before it
// hands one out. The path is read anew each time.
SourceHandle AudioSource::Handle() {
    if (id_ == 0) {
        if (AudioSystem* audio = world().Get<AudioSystem>()) id_ = audio->NewSourceId();
    }
    return {id_, object().Path()};
}

const AudioClip* AudioSource::Resolve(const ClipId& id) const {
    if (id.empty()) {
        Log::Warning("AudioSource on '" + object().Path() + "' has no clip to play");
        return nullptr;
    }
    const ClipLibrary* clips = world().Get<ClipLibrary>();
    const AudioClip* found = clips ? clips->Find(id) : nullptr;
    if (!found)
        Log::Warning("AudioSource on '" + object().Path() + "': no audio clip named '" + id.name + "'");
    return found;
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource on '") + object().Path() + "' is disabled; " + what + " ignored");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    const AudioClip* c = Resolve(clip);
    if (!c) return;
    playing_ = true;
    time_ = 0.0f;
    length_ = c->length();
    if (AudioBackend* b = Backend()) b->Play(Handle(), *c, volume_, loop, false);
}

void AudioSource::PlayOneShot(const ClipId& oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    const AudioClip* c = Resolve(oneShot);
    if (!c) return;
    // Neither playing_ nor the clock is touched here. The product is clamped: volume 0.5 at scale
    // 3 gives 1.5 and goes out as 1.
    if (AudioBackend* b = Backend()) b->Play(Handle(), *c, ClampVolume(volume_ * volumeScale), false, true);
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0.0f;
    if (AudioBackend* b = Backend()) b->Stop(Handle());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioBackend* b = Backend()) b->SetMute(Handle(), mute_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    if (AudioBackend* b = Backend()) b->SetVolume(Handle(), volume_);
}

void AudioSource::SetPitch(float pitch) {
    const float clamped = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    if (clamped == pitch_) return;  // set every frame by engines and tyres: only changes go out
    pitch_ = clamped;
    if (AudioBackend* b = Backend()) b->SetPitch(Handle(), pitch_);
}

void AudioSource::ResendToBackend() {
    AudioBackend* b = Backend();
    if (!b || !isActiveAndEnabled()) return;
    // Mute and pitch go out before Play, so the clip starts with them. Values a backend starts
    // with anyway are not sent.
    if (mute_) b->SetMute(Handle(), true);
    if (pitch_ != 1.0f) b->SetPitch(Handle(), pitch_);
    if (!playing_) return;
    if (const AudioClip* c = Resolve(clip)) {
        // The new backend starts the clip at its beginning, so the clock goes back with it.
        time_ = 0.0f;
        b->Play(Handle(), *c, volume_, loop, false);
    }
}

void AudioSource::OnEnable() {
    volume_ = ClampVolume(volume_);
    const float scenePitch = pitch_;
    pitch_ = 1.0f;  // backends start a source at its clip's own pitch
    // A scene pitch of 1 now equals pitch_ and sends nothing; one of 9 is clamped to 4 and sent
    // before the Play below.
    SetPitch(scenePitch);
    // Backends start a source unmuted; only a scene-set mute needs telling.
    if (mute_) SetMute(true);
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    if (playing_) Stop();
}

void AudioSource::OnFrame() {
    if (!playing_) return;
    // At pitch 2, a frame of 0.1 s moves the clock 0.2 s through the clip.
    time_ += world().time().unscaledDeltaTime * pitch_;
    if (time_ < length_) return;
    // The overshoot is kept: 2.5 s into a 2 s loop becomes 0.5 s. A clip without length ends at
    // its first frame even when looping, as fmod by 0 gives NaN.
    if (loop && length_ > 0.0f) {
        time_ = std::fmod(time_, length_);
    } else {
        playing_ = false;
        time_ = 0.0f;
    }
}

void AudioSource::OnDestroy() {
    // Without an id no backend call was ever made for this source, so there is nothing to release.
    if (id_ == 0) return;
    if (AudioBackend* b = Backend()) b->Release(Handle());
}

}  // namespace engine
