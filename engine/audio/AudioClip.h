#pragma once

#include <string>
#include <vector>

namespace engine {

/// A sound in memory: mono float samples in -1..1 at a sample rate. Devices resample as they need.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    /// Seconds of sound.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace engine
