/*
 * Opens the audio device on a worker thread and hands the result to the world from whichever
 * thread polls. device_ belongs to the worker until opened_ is set with release order, and to the
 * poller once it has read the flag with acquire order.
 */
#include "engine/platform/AudioDeviceOpening.h"

#include <SDL2/SDL.h>

#include "engine/platform/MixerAudioBackend.h"

namespace engine::platform {

AudioDeviceOpening::AudioDeviceOpening(std::string driver)
    : driver_(std::move(driver)), device_(Fail("the audio device is still opening")) {
    thread_ = std::thread([this] {
        device_ = MixerAudioBackend::Open(driver_.empty() ? nullptr : driver_.c_str());
        SDL_TLSCleanup();  // SDL keeps per-thread state (its error text) that would outlive this thread
        opened_.store(true, std::memory_order_release);
    });
}

AudioDeviceOpening::~AudioDeviceOpening() {
    if (thread_.joinable()) thread_.join();
}

bool AudioDeviceOpening::Poll(World& world) {
    if (handedOver_) return true;
    if (!opened_.load(std::memory_order_acquire)) return false;
    // The flag is the worker's last act, so this hardly waits; it also leaves nothing for the
    // destructor to join.
    thread_.join();
    handedOver_ = true;
    InstallAudioBackend(world, std::move(device_));
    return true;
}

}  // namespace engine::platform
