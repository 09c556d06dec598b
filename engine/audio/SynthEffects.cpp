#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthInstruments.h"
#include "engine/audio/SynthRecipes.h"

namespace engine::synth::recipe {
namespace {

using namespace dsp;
namespace play = instrument;

constexpr float kRate = static_cast<float>(kSampleRate);
// Effects peak here; music and loops stay lower (see SynthMusic.cpp, SynthWorld.cpp).
constexpr float kEffectPeak = 0.7f;

AudioClip Finish(Score& s, float peak, float fadeOut = 0.01f) {
    Fade(s.samples, kRate, 0.0f, fadeOut);
    Normalize(s.samples, peak);
    AudioClip clip;
    clip.sampleRate = kSampleRate;
    clip.samples = std::move(s.samples);
    return clip;
}

/// A short knock: a damped tone with a breath of noise on its front edge.
void Knock(Score& s, float start, float frequency, float decay, float gain, uint32_t seed) {
    WhiteNoise noise(seed);
    LowPass soft(5000.0f, kRate);
    const size_t from = s.At(start);
    const size_t n = std::min(s.samples.size() - std::min(from, s.samples.size()), s.At(6.9f / decay));
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float tone = std::sin(kTwoPi * frequency * t) +
                           0.35f * std::sin(kTwoPi * frequency * 2.3f * t) * std::exp(-t * decay);
        const float breath = soft(noise.White()) * std::exp(-t * 900.0f);
        s.samples[from + i] += gain * (std::exp(-t * decay) * tone + 0.6f * breath);
    }
}

}  // namespace

AudioClip ButtonClick() {
    Score s(0.07f, kSampleRate);
    Knock(s, 0.0f, 1250.0f, 85.0f, 1.0f, 7);
    return Finish(s, 0.5f);
}

AudioClip Select() {
    Score s(0.4f, kSampleRate);
    play::Mallet(s, 0.0f, Note(88), 0.8f, 14.0f);   // E6
    play::Mallet(s, 0.06f, Note(93), 1.0f, 12.0f);  // A6
    return Finish(s, 0.5f);
}

AudioClip TimerBeep() {
    Score s(0.16f, kSampleRate);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = Envelope(t, 0.16f, 0.004f, 0.05f);
        s.samples[i] = env * (std::sin(kTwoPi * 1046.5f * t) + 0.18f * std::sin(kTwoPi * 2093.0f * t));
    }
    return Finish(s, 0.55f);
}

AudioClip CarHorn() {
    // Two horns a major third apart (as cars have), buzzy, through the trumpet's resonance. Whole-hertz
    // tones repeat every second, so the clip loops seamlessly while the horn is held.
    constexpr float kLow = 415.0f, kHigh = 523.0f;
    Score s(2.0f, kSampleRate);
    Biquad throat(Biquad::Kind::BandPass, 1900.0f, 1.4f, kRate);
    LowPass soften(3200.0f, kRate);
    HighPass dc(30.0f, kRate);
    float level[10];
    for (int h = 1; h <= 9; ++h) level[h] = 1.0f / std::pow(static_cast<float>(h), 1.1f);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.0f;
        for (float f : {kLow, kHigh}) {
            for (int h = 1; h <= 9; ++h) v += std::sin(kTwoPi * f * static_cast<float>(h) * t) * level[h];
        }
        const float buzz = 0.55f * v + 0.45f * throat(v) * 3.0f;
        s.samples[i] = dc(Soft(soften(buzz) * 0.5f));
    }
    // The first second lets the filters settle; the second is one clean turn of the loop.
    s.samples.erase(s.samples.begin(), s.samples.begin() + static_cast<std::ptrdiff_t>(s.At(1.0f)));
    Normalize(s.samples, 0.6f);
    AudioClip clip;
    clip.sampleRate = kSampleRate;
    clip.samples = std::move(s.samples);
    return clip;
}

AudioClip SeatBelt() {
    Score s(0.25f, kSampleRate);
    Knock(s, 0.0f, 2600.0f, 120.0f, 0.7f, 3);
    Knock(s, 0.09f, 2100.0f, 90.0f, 1.0f, 5);
    return Finish(s, 0.55f);
}

AudioClip LightSwitch() {
    Score s(0.06f, kSampleRate);
    Knock(s, 0.0f, 900.0f, 110.0f, 1.0f, 11);
    return Finish(s, 0.5f);
}

AudioClip ParkingChime() {
    Score s(1.4f, kSampleRate);
    play::Bell(s, 0.0f, Note(84), 0.8f, 3.0f);   // C6
    play::Bell(s, 0.16f, Note(91), 0.9f, 2.6f);  // G6
    Reverb room(kRate, 0.6f, 0.4f);
    for (float& x : s.samples) x += 0.25f * room(x);
    return Finish(s, 0.6f, 0.05f);
}

AudioClip CoinUp() {
    // The classic pickup: a short low note, then a higher one ringing out.
    Score s(0.5f, kSampleRate);
    auto square = [&](float start, float f, float length, float decay) {
        const size_t from = s.At(start);
        for (size_t i = from; i < std::min(s.samples.size(), from + s.At(length)); ++i) {
            const float t = static_cast<float>(i - from) / kRate;
            float v = 0.0f;
            for (int h = 1; h <= 7; h += 2)
                v += std::sin(kTwoPi * f * static_cast<float>(h) * t) / static_cast<float>(h);
            s.samples[i] += Envelope(t, length, 0.002f, 0.01f) * std::exp(-t * decay) * v;
        }
    };
    square(0.0f, Note(83), 0.07f, 4.0f);   // B5
    square(0.07f, Note(88), 0.42f, 7.0f);  // E6
    LowPass soft(4500.0f, kRate);
    for (float& x : s.samples) x = soft(x);
    return Finish(s, 0.5f);
}

AudioClip CoinDown() {
    Score s(0.45f, kSampleRate);
    play::Mallet(s, 0.0f, Note(84), 0.9f, 9.0f);   // C6
    play::Mallet(s, 0.09f, Note(77), 1.0f, 7.0f);  // F5
    return Finish(s, 0.45f);
}

AudioClip Purchase() {
    // The till: a mechanical clack, then a bright chord of bells.
    Score s(1.6f, kSampleRate);
    Knock(s, 0.0f, 1700.0f, 70.0f, 0.8f, 13);
    Knock(s, 0.035f, 1300.0f, 60.0f, 0.6f, 17);
    for (float note : {84.0f, 88.0f, 91.0f, 96.0f}) play::Bell(s, 0.08f, Note(note), 0.45f, 2.2f);
    Reverb room(kRate, 0.5f, 0.4f);
    for (float& x : s.samples) x += 0.2f * room(x);
    return Finish(s, kEffectPeak, 0.08f);
}

}  // namespace engine::synth::recipe
