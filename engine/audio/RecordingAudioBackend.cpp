/*
 * Writes each call it is given into a list of events and plays nothing, so the list can be read
 * back afterwards. Mutes and pitches are also remembered, and later events of the same source are
 * stamped from them. Sources are told apart by their scene path, not by their id, so two objects
 * with one path share a mute and a pitch.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

const char* AudioEventKindName(AudioEvent::Kind kind) {
    switch (kind) {
        case AudioEvent::Kind::Play:
            return "Play";
        case AudioEvent::Kind::OneShot:
            return "OneShot";
        case AudioEvent::Kind::Stop:
            return "Stop";
        case AudioEvent::Kind::Mute:
            return "Mute";
        case AudioEvent::Kind::Volume:
            return "Volume";
        case AudioEvent::Kind::ListenerVolume:
            return "ListenerVolume";
        case AudioEvent::Kind::Pitch:
            return "Pitch";
    }
    return "?";
}

void RecordingAudioBackend::Play(const SourceHandle& source, const AudioClip& clip, float volume, bool loop,
                                 bool oneShot) {
    // A one-shot is recorded at pitch 1 whatever the source is set to: after SetPitch(2), a Play
    // event holds 2 and a OneShot event 1.
    events_.push_back({oneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play, source.path, clip.name,
                       volume, loop, IsMuted(source.path), oneShot ? 1.0f : PitchOf(source.path)});
}

void RecordingAudioBackend::Stop(const SourceHandle& source) {
    // The remembered mute and pitch outlast a stop and mark the next Play too.
    events_.push_back({AudioEvent::Kind::Stop, source.path, {}, 0.0f, false, IsMuted(source.path)});
}

void RecordingAudioBackend::SetMute(const SourceHandle& source, bool muted) {
    muted_[source.path] = muted;
    events_.push_back({AudioEvent::Kind::Mute, source.path, {}, 0.0f, false, muted});
}

void RecordingAudioBackend::SetVolume(const SourceHandle& source, float volume) {
    events_.push_back({AudioEvent::Kind::Volume, source.path, {}, volume, false, IsMuted(source.path)});
}

void RecordingAudioBackend::SetPitch(const SourceHandle& source, float pitch) {
    pitch_[source.path] = pitch;
    events_.push_back({AudioEvent::Kind::Pitch, source.path, {}, 0.0f, false, IsMuted(source.path), pitch});
}

void RecordingAudioBackend::SetListenerVolume(float volume) {
    listenerVolume_ = volume;
    // The listener belongs to no source, so the path stays empty and Of() finds this event only
    // when asked without a source.
    events_.push_back({AudioEvent::Kind::ListenerVolume, {}, {}, volume, false, false});
}

std::vector<AudioEvent> RecordingAudioBackend::Of(AudioEvent::Kind kind, std::string_view source) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_) {
        // An empty source matches every event of the kind; matches come out in the order they were
        // recorded.
        if (e.kind == kind && (source.empty() || e.source == source)) out.push_back(e);
    }
    return out;
}

float RecordingAudioBackend::PitchOf(std::string_view source) const {
    auto it = pitch_.find(std::string(source));
    // A source whose pitch was never set counts as playing at 1, the rate its clip was recorded
    // at.
    return it != pitch_.end() ? it->second : 1.0f;
}

bool RecordingAudioBackend::IsMuted(std::string_view source) const {
    auto it = muted_.find(std::string(source));
    return it != muted_.end() && it->second;
}

}  // namespace engine
