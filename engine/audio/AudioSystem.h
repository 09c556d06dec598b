#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Subsystem.h"

namespace engine {

/// The audio service: the backend every source plays through and the listener volume, which scales
/// all sound of the game (0 silences everything). Lives with the world, so it outlasts scene loads.
class AudioSystem : public Subsystem {
public:
    AudioSystem();

    AudioBackend& backend() { return *backend_; }
    /// Replaces the backend (the platform's device, a test's recorder); it is told the listener volume.
    template <class T, class... Args>
    T& UseBackend(Args&&... args) {
        auto backend = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *backend;
        SetBackend(std::move(backend));
        return ref;
    }
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    float listenerVolume() const { return listenerVolume_; }
    /// Clamped to 0..1; anything not a number counts as 0.
    void SetListenerVolume(float volume);

    /// A fresh id for a source's backend calls.
    uint32_t NewSourceId() { return ++lastSourceId_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1.0f;
    uint32_t lastSourceId_ = 0;
};

/// Volumes come from scenes and settings: keep them in 0..1 and never let a NaN reach a mixer.
float ClampVolume(float volume);

}  // namespace engine
