#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthInstruments.h"
#include "engine/audio/SynthRecipes.h"

namespace engine::synth::recipe {
namespace {

using namespace dsp;

constexpr float kRate = static_cast<float>(kSampleRate);
// Loops play for minutes: they sit under the effects and the music.
constexpr float kLoopPeak = 0.42f;

AudioClip ToClip(std::vector<float> samples) {
    AudioClip clip;
    clip.sampleRate = kSampleRate;
    clip.samples = std::move(samples);
    return clip;
}

/// Runs a filter chain over two turns of a loop and keeps the second, so its state at the seam is
/// what it would be in an endless loop.
template <class F>
void Circular(std::vector<float>& samples, F&& filter) {
    const size_t n = samples.size();
    for (size_t i = 0; i < n; ++i) (void)filter(samples[i]);
    for (size_t i = 0; i < n; ++i) samples[i] = filter(samples[i]);
}

/// A smooth wander in -1..1 that repeats `loopSeconds` later: a few sines with whole turns per loop.
float Wander(float t, float loopSeconds, float phase) {
    const float x = kTwoPi * t / loopSeconds;
    return (std::sin(2.0f * x + phase) * 0.5f + std::sin(5.0f * x + 2.1f * phase) * 0.3f +
            std::sin(11.0f * x + 0.7f * phase) * 0.2f);
}

// Slow curves (a wander, a filter's sweep) change far below the audio rate: worked out every so many
// samples and eased in between, they sound the same at a sliver of the cost.
constexpr size_t kControlStep = 32;

/// Wander for every sample from the start, at the control rate and eased linearly in between.
std::vector<float> WanderCurve(size_t count, float loopSeconds, float phase) {
    std::vector<float> out(count);
    const float dt = 1.0f / kRate;
    for (size_t i = 0; i < count; i += kControlStep) {
        const float a = Wander(static_cast<float>(i) * dt, loopSeconds, phase);
        const float b = Wander(static_cast<float>(i + kControlStep) * dt, loopSeconds, phase);
        for (size_t k = 0; k < kControlStep && i + k < count; ++k)
            out[i + k] = a + (b - a) * (static_cast<float>(k) / static_cast<float>(kControlStep));
    }
    return out;
}

}  // namespace

AudioClip EngineLoop() {
    // A four-cylinder at idle: 36 firings a second, each a thump of the body with a crack of exhaust,
    // every one a little different. Pitched up by its source, it revs.
    constexpr float kFiring = 36.0f;
    constexpr float kLoop = 2.0f;
    const auto firings = static_cast<int>(kFiring * kLoop);
    Score s(kLoop + 0.3f, kSampleRate);
    WhiteNoise vary(29), crack(31);
    for (int k = 0; k < firings; ++k) {
        const float jitter = vary.Range(-0.03f, 0.03f) / kFiring;
        const float level = (k % 4 == 0 ? 1.15f : 1.0f) * vary.Range(0.85f, 1.1f);
        const float body = vary.Range(95.0f, 115.0f);
        const size_t from = s.At(static_cast<float>(k) / kFiring + jitter);
        for (size_t i = 0; i < s.At(0.12f) && from + i < s.samples.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float thump = std::exp(-t * 45.0f) * std::sin(kTwoPi * body * t);
            const float pop = std::exp(-t * 160.0f) * crack.White() * 0.35f;
            s.samples[from + i] += level * (thump + pop);
        }
    }
    const size_t loop = s.At(kLoop);
    FoldTail(s.samples, loop);
    for (size_t i = 0; i < loop; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The crank's own hum under the firings.
        s.samples[i] += 0.45f * std::sin(kTwoPi * kFiring * t) + 0.2f * std::sin(kTwoPi * kFiring * 0.5f * t);
    }
    LowPass muffle(700.0f, kRate);
    LowPass muffle2(1400.0f, kRate);
    HighPass rumble(25.0f, kRate);
    Circular(s.samples, [&](float x) { return rumble(muffle2(muffle(x))); });
    for (float& x : s.samples) x = Soft(x * 0.8f);
    Normalize(s.samples, kLoopPeak);
    return ToClip(std::move(s.samples));
}

AudioClip SkidLoop() {
    // Rubber squealing on tarmac: a wavering screech over a hiss. Whole cycles per loop keep it seamless.
    constexpr float kLoop = 1.5f;
    constexpr float kScreech = 1100.0f;
    Score s(kLoop, kSampleRate);
    WhiteNoise hiss(41);
    float phase = 0.0f;
    const float dt = 1.0f / kRate;
    const std::vector<float> waver = WanderCurve(s.samples.size(), kLoop, 0.0f);
    const std::vector<float> swell = WanderCurve(s.samples.size(), kLoop, 1.3f);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        phase += kTwoPi * kScreech * (1.0f + 0.05f * waver[i]) * dt;
        const float level = 0.75f + 0.25f * swell[i];
        const float tone = std::sin(phase) + 0.35f * std::sin(2.0f * phase) + 0.12f * std::sin(3.0f * phase);
        s.samples[i] = level * tone * 0.6f + hiss.White() * 0.5f;
    }
    // The hiss is shaped by a band around 1.8 kHz; the screech passes it mostly untouched.
    Biquad band(Biquad::Kind::BandPass, 1800.0f, 1.5f, kRate);
    LowPass top(4000.0f, kRate);
    Circular(s.samples, [&](float x) { return top(x * 0.55f + band(x) * 1.2f); });
    Normalize(s.samples, kLoopPeak);
    return ToClip(std::move(s.samples));
}

AudioClip Footstep(int variant) {
    // A heel on paving, then the scuff of the sole; each variant a slightly different foot.
    WhiteNoise rnd(static_cast<uint32_t>(101 + 17 * variant));
    const float thud = rnd.Range(80.0f, 110.0f);
    const float scuffAt = rnd.Range(0.025f, 0.04f);
    Score s(0.2f, kSampleRate);
    LowPass heel(rnd.Range(500.0f, 700.0f), kRate);
    Biquad sole(Biquad::Kind::BandPass, rnd.Range(2200.0f, 3000.0f), 0.9f, kRate);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float noise = rnd.White();
        float v = heel(noise) * std::exp(-t * 40.0f) * 1.6f +
                  0.5f * std::sin(kTwoPi * thud * t) * std::exp(-t * 45.0f);
        if (t >= scuffAt) v += 0.35f * sole(noise) * std::exp(-(t - scuffAt) * 55.0f);
        s.samples[i] = v * std::min(1.0f, t / 0.001f);
    }
    Fade(s.samples, kRate, 0.0f, 0.02f);
    Normalize(s.samples, 0.6f);
    return ToClip(std::move(s.samples));
}

AudioClip CityAmbience() {
    // Far-off traffic, a car going by now and then, a few birds: a street with life in it.
    constexpr float kLoop = 12.0f;
    Score s(kLoop + 1.0f, kSampleRate);
    WhiteNoise noise(53);
    const size_t loop = s.At(kLoop);
    const float dt = 1.0f / kRate;
    // The traffic bed: deep noise breathing slowly.
    {
        LowPass deep(180.0f, kRate), deeper(120.0f, kRate);
        std::vector<float> bed(loop);
        for (size_t i = 0; i < loop; ++i) bed[i] = noise.White();
        Circular(bed, [&](float x) { return deeper(deep(x)); });
        const std::vector<float> breathing = WanderCurve(loop, kLoop, 0.4f);
        for (size_t i = 0; i < loop; ++i) s.samples[i] += bed[i] * 5.0f * (0.8f + 0.2f * breathing[i]);
    }
    // Passing cars: a swell of tyre noise that drops in pitch as it goes by.
    for (const float at : {1.0f, 5.2f, 8.6f}) {
        Biquad tyres(Biquad::Kind::BandPass, 700.0f, 0.8f, kRate);
        const float length = 3.2f;
        const size_t from = s.At(at);
        const size_t count = std::min(s.At(length), s.samples.size() - std::min(from, s.samples.size()));
        for (size_t i = 0; i < count; ++i) {
            const float x = static_cast<float>(i) * dt / length;  // 0..1 across the pass
            if (i % kControlStep == 0) tyres.Set(900.0f - 450.0f * x);
            const float u = (x - 0.5f) * 4.0f;
            const float swell = std::exp(-u * u);
            s.samples[from + i] += 1.6f * swell * tyres(noise.White());
        }
    }
    // Birds: little rising chirps in twos and threes.
    const struct {
        float at;
        int chirps;
        float pitch;
    } birds[] = {{2.4f, 3, 3400.0f}, {6.9f, 2, 4100.0f}, {10.3f, 3, 3700.0f}};
    for (const auto& b : birds) {
        for (int c = 0; c < b.chirps; ++c) {
            const size_t from = s.At(b.at + 0.14f * static_cast<float>(c));
            float phase = 0.0f;
            const size_t chirp = s.At(0.07f);
            for (size_t i = 0; i < chirp; ++i) {
                const float t = static_cast<float>(i) * dt;
                const float f = b.pitch * (1.0f + 3.0f * t) * (1.0f + 0.03f * std::sin(kTwoPi * 35.0f * t));
                phase += kTwoPi * f * dt;
                s.samples[from + i] +=
                    0.3f * std::sin(phase) * std::sin(std::numbers::pi_v<float> * t / 0.07f);
            }
        }
    }
    FoldTail(s.samples, loop);
    Normalize(s.samples, kLoopPeak);
    return ToClip(std::move(s.samples));
}

}  // namespace engine::synth::recipe
