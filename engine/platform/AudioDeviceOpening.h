#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Result.h"

namespace engine {
class World;
}

namespace engine::platform {

class MixerAudioBackend;

/// Opens the audio device on a thread of its own, so the first frame does not wait for it (a sound
/// server can take a tenth of a second to answer). The world plays on the null backend meanwhile; the
/// frame after the device is ready gets it, and sound already started moves onto it.
class AudioDeviceOpening {
public:
    /// Starts opening. `driver` picks an SDL audio driver (tests use "dummy"); empty leaves it to SDL.
    explicit AudioDeviceOpening(std::string driver = {});
    /// Waits for an opening still under way; a device not handed over closes.
    ~AudioDeviceOpening();
    AudioDeviceOpening(const AudioDeviceOpening&) = delete;
    AudioDeviceOpening& operator=(const AudioDeviceOpening&) = delete;

    /// Between frames: once the device is open, gives it to the world's AudioSystem (or says there is
    /// none). True once that has happened.
    bool Poll(World& world);
    bool done() const { return handedOver_; }

private:
    std::string driver_;
    std::atomic<bool> opened_{false};
    Result<std::unique_ptr<MixerAudioBackend>> device_;
    std::thread thread_;
    bool handedOver_ = false;
};

}  // namespace engine::platform
