#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/ClipLibrary.h"

namespace engine::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Ramps at both ends of a note keep the speaker from clicking.
constexpr float kEdgeSeconds = 0.005f;

size_t SampleCount(float seconds) {
    return static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate);
}

float Edge(size_t i, size_t n) {
    const float edge = kEdgeSeconds * kSampleRate;
    const float fromStart = static_cast<float>(i) / edge;
    const float toEnd = static_cast<float>(n - i) / edge;
    return std::min({1.0f, fromStart, toEnd});
}

AudioClip Empty(std::string name, size_t n) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.samples.assign(n, 0.0f);
    return clip;
}

}  // namespace

AudioClip Click(std::string name, float seconds) {
    AudioClip clip = Empty(std::move(name), SampleCount(seconds));
    uint32_t state = 12345u;
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        const float decay = std::exp(-t * 90.0f);
        clip.samples[i] = decay * (0.6f * std::sin(kTwoPi * 2200.0f * t) + 0.2f * noise);
    }
    return clip;
}

AudioClip Tone(std::string name, float frequency, float seconds, float amplitude) {
    AudioClip clip = Empty(std::move(name), SampleCount(seconds));
    const size_t n = clip.samples.size();
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        clip.samples[i] = amplitude * Edge(i, n) * std::sin(kTwoPi * frequency * t);
    }
    return clip;
}

AudioClip Jingle(std::string name, const std::vector<std::vector<float>>& chords, float noteSeconds,
                 float amplitude) {
    const size_t perNote = SampleCount(noteSeconds);
    AudioClip clip = Empty(std::move(name), perNote * chords.size());
    for (size_t c = 0; c < chords.size(); ++c) {
        const auto& chord = chords[c];
        if (chord.empty()) continue;
        const float share = amplitude / static_cast<float>(chord.size());
        for (size_t i = 0; i < perNote; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            // A gentle decay gives each chord a plucked shape instead of an organ drone.
            const float env = Edge(i, perNote) * std::exp(-t * 3.0f);
            float v = 0.0f;
            for (float f : chord) v += std::sin(kTwoPi * f * t);
            clip.samples[c * perNote + i] = share * env * v;
        }
    }
    return clip;
}

AudioClip Noise(std::string name, float seconds, uint32_t seed, float amplitude) {
    AudioClip clip = Empty(std::move(name), SampleCount(seconds));
    const size_t n = clip.samples.size();
    uint32_t state = seed ? seed : 1u;
    for (size_t i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        clip.samples[i] = amplitude * Edge(i, n) * fade * white;
    }
    return clip;
}

void AddStockClips(ClipLibrary& library) {
    constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.5f;
    constexpr float A4 = 440.0f, F4 = 349.23f, D4 = 293.66f, B3 = 246.94f;
    library.Add(Click("click"));
    library.Add(Tone("select", 880.0f, 0.08f));
    library.Add(Tone("beep", 1000.0f, 0.15f));
    library.Add(Jingle("horn", {{392.0f, 494.0f}}, 0.5f, 0.5f));
    library.Add(Jingle("seatbelt", {{1200.0f}, {1500.0f}}, 0.06f));
    library.Add(Click("lights", 0.03f));
    library.Add(Jingle("parking", {{C5, E5}, {G5, C6}}, 0.15f));
    library.Add(Jingle("coin_up", {{E5}, {C6}}, 0.07f));
    library.Add(Jingle("coin_down", {{C6}, {E5}}, 0.07f));
    library.Add(Jingle("purchase", {{C5}, {E5}, {G5}, {C5, E5, G5, C6}}, 0.1f));
    library.Add(Jingle("jingle_win", {{C5, E5}, {E5, G5}, {G5, C6}, {C5, E5, G5, C6}}, 0.25f));
    library.Add(Jingle("jingle_lose", {{A4, F4}, {F4, D4}, {D4, B3}}, 0.35f));
    library.Add(Jingle(
        "theme",
        {{C5 / 2, E5 / 2, G5 / 2}, {A4 / 2, C5 / 2, E5 / 2}, {F4 / 2, A4 / 2, C5 / 2}, {392.0f / 2, B3, D4}},
        0.6f, 0.3f));
    library.Add(Noise("noise", 0.3f));
}

}  // namespace engine::synth
