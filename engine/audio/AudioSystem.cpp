/*
 * Holds the world's audio backend, which is never null: the constructor and a null SetBackend both
 * put a NullAudioBackend there.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ClampVolume(float volume) {
    // Clamping alone would let NaN through; infinity also gives 0, not 1.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backend_->SetListenerVolume(listenerVolume_);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = ClampVolume(volume);
    backend_->SetListenerVolume(listenerVolume_);
}

}  // namespace engine
