/*
 * Synthesizes single notes and drum hits and adds them into a Score's sample buffer. Each
 * instrument builds fresh oscillators, filters or noise for its note, then hands Render a function
 * that yields one sample per call. That state advances with each call, so the samples must be
 * asked for once each and in order. Because notes are summed, chords and overlaps work, but the
 * total can pass 1 and the caller has to set the final level.
 */
#include "engine/audio/SynthInstruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "engine/audio/SynthDsp.h"

namespace engine::synth {

using namespace dsp;

// Starts as silence, and a negative duration gives an empty buffer. Fractions of a sample are
// dropped: 0.07 s at 22050 Hz holds 1543 samples.
Score::Score(float seconds, int r)
    : samples(static_cast<size_t>(std::max(0.0f, seconds) * r), 0.0f), rate(r) {}

// Negative times become 0, but the result may lie past the end of the buffer, so check it before
// indexing.
size_t Score::At(float seconds) const {
    return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate));
}

namespace instrument {
namespace {

/// Calls `voice(t)` for each sample of a note `seconds` long from `start`, adding what it returns.
template <class F>
void Render(Score& s, float start, float seconds, F&& voice) {
    const size_t from = s.At(start);
    // A note running over the end is cut there, and one starting past it adds nothing, since `to`
    // is then below `from`.
    const size_t to = std::min(s.samples.size(), from + s.At(seconds));
    const float dt = 1.0f / static_cast<float>(s.rate);
    for (size_t i = from; i < to; ++i) s.samples[i] += voice(static_cast<float>(i - from) * dt);
}

/// Seconds until an exponential decay has fallen below 1/1000 (-60 dB).
float RingTime(float decayPerSecond) {
    // The floor of 0.1 avoids dividing by zero and limits a ring to 69 s. A decay of 14 gives
    // about 0.49 s.
    return 6.9f / std::max(decayPerSecond, 0.1f);
}

}  // namespace

namespace {

/// Decaying partials of `f` at the given ratios, levels and decay factors, leaving out any too high
/// for the clip to hold (they would fold back as noise).
std::vector<Partial> Partials(float f, float rate, float decay,
                              std::initializer_list<std::array<float, 3>> spec) {
    std::vector<Partial> out;
    for (const auto& [ratio, level, speed] : spec) {
        // At 22050 Hz the limit is 9922.5 Hz: for a 1760 Hz mallet note the 4.0 partial (7040 Hz)
        // stays and the 9.9 one (17424 Hz) is dropped.
        if (f * ratio < rate * 0.45f) out.emplace_back(f * ratio, rate, level, decay * speed);
    }
    return out;
}

}  // namespace

// Has no length parameter: the decay of the slowest partial, the fundamental, decides how long the
// note is rendered.
void Mallet(Score& s, float start, float f, float gain, float decay) {
    std::vector<Partial> partials = Partials(f, static_cast<float>(s.rate), decay,
                                             {{1.0f, 1.0f, 1.0f}, {4.0f, 0.22f, 4.0f}, {9.9f, 0.05f, 9.0f}});
    Render(s, start, RingTime(decay), [&](float t) {
        float v = 0.0f;
        for (Partial& p : partials) v += p();
        return gain * std::min(1.0f, t / 0.002f) * v;
    });
}

// `length` is the time the key is held; the release adds 0.12 s after it.
void Keys(Score& s, float start, float f, float length, float gain) {
    // Bright at the strike, mellow as it rings: the upper partials fade first.
    const float release = 0.12f;
    std::vector<Partial> partials =
        Partials(f, static_cast<float>(s.rate), 1.6f,
                 {{1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 3.0f}, {3.0f, 0.2f, 5.0f}, {4.0f, 0.1f, 7.0f}});
    Render(s, start, length + release, [&](float t) {
        float v = 0.0f;
        for (Partial& p : partials) v += p();
        // The clamp holds the level at 1 until the release. With a length of 0.5 s, the factor is
        // 1 at 0.5 s, 0.5 at 0.56 s and 0 at 0.62 s.
        return gain * std::min(1.0f, t / 0.004f) * std::clamp((length + release - t) / release, 0.0f, 1.0f) *
               v;
    });
}

// The third partial fades at the same rate as the fundamental, 2.5 per second, while the second
// fades at 8.5.
void Bass(Score& s, float start, float f, float length, float gain) {
    const float release = 0.06f;
    std::vector<Partial> partials = Partials(f, static_cast<float>(s.rate), 2.5f,
                                             {{1.0f, 1.0f, 1.0f}, {2.0f, 0.3f, 3.4f}, {3.0f, 0.08f, 1.0f}});
    Render(s, start, length + release, [&](float t) {
        float v = 0.0f;
        for (Partial& p : partials) v += p();
        return gain * std::min(1.0f, t / 0.006f) * std::clamp((length + release - t) / release, 0.0f, 1.0f) *
               v;
    });
}

// Three slightly detuned copies beat against each other: at 440 Hz the outer two lie 1.76 Hz from
// the middle one. The partials have no decay, so the envelope alone ends the note. Its 0.6 s
// release falls inside `length`, and a note under 0.85 s never reaches full level: 0.5 s peaks at
// about 0.59.
void Pad(Score& s, float start, float f, float length, float gain) {
    const auto rate = static_cast<float>(s.rate);
    LowPass soften(1800.0f, rate);
    std::vector<Partial> partials;
    for (float detune : {0.996f, 1.0f, 1.004f}) {
        for (int h = 1; h <= 5; ++h) {
            const float fh = f * detune * static_cast<float>(h);
            if (fh < rate * 0.45f)
                partials.emplace_back(fh, rate, 1.0f / static_cast<float>(3 * h * h), 0.0f);
        }
    }
    Render(s, start, length, [&](float t) {
        float v = 0.0f;
        for (Partial& p : partials) v += p();
        return gain * Envelope(t, length, 0.25f, 0.6f) * soften(v);
    });
}

// Rings for 2.3 s at a decay of 3, unless the score ends first.
void Bell(Score& s, float start, float f, float gain, float decay) {
    // Overtones of a struck bar of metal: not whole multiples, each fading faster than the one below.
    std::vector<Partial> partials =
        Partials(f, static_cast<float>(s.rate), decay,
                 {{1.0f, 1.0f, 1.0f}, {2.76f, 0.45f, 2.5f}, {5.4f, 0.2f, 4.0f}, {8.93f, 0.08f, 5.5f}});
    Render(s, start, RingTime(decay), [&](float t) {
        float v = 0.0f;
        for (Partial& p : partials) v += p();
        return gain * std::min(1.0f, t / 0.001f) * v;
    });
}

void Horn(Score& s, float start, float f, float length, float gain, float vibrato) {
    Biquad wah(Biquad::Kind::LowPass, 400.0f, 2.0f, static_cast<float>(s.rate));
    float phase = 0.0f;
    const float dt = 1.0f / static_cast<float>(s.rate);
    Render(s, start, length, [&](float t) {
        const float x = t / length;
        // Opens the filter from 500 Hz to 2100 Hz at about 38% of the note and closes it again by
        // 77%; min() then holds it at 500 Hz.
        wah.Set(500.0f + 1600.0f * std::sin(std::numbers::pi_v<float> * std::min(1.0f, x * 1.3f)));
        const float wobble = 1.0f + vibrato * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t * 2.0f);
        // The pitch varies, so phase is summed step by step; multiplying the momentary frequency
        // by t would make the vibrato swing wider as the note goes on.
        phase += kTwoPi * f * wobble * dt;
        float v = 0.0f;
        for (int h = 1; h <= 6; ++h) v += std::sin(phase * static_cast<float>(h)) / static_cast<float>(h);
        return gain * Envelope(t, length, 0.03f, 0.12f) * wah(v * 0.6f);
    });
}

void Kick(Score& s, float start, float gain) {
    float phase = 0.0f;
    const float dt = 1.0f / static_cast<float>(s.rate);
    Render(s, start, 0.35f, [&](float t) {
        // The pitch drops from 138 Hz towards 48 Hz and is already near 52.5 Hz after 0.1 s.
        phase += kTwoPi * (48.0f + 90.0f * std::exp(-t * 30.0f)) * dt;
        return gain * std::min(1.0f, t / 0.002f) * std::exp(-t * 11.0f) * std::sin(phase);
    });
}

// The same seed repeats the same hit exactly; vary it for hits that should differ.
void Hat(Score& s, float start, float gain, uint32_t seed) {
    WhiteNoise noise(seed);
    HighPass bright(6000.0f, static_cast<float>(s.rate));
    Render(s, start, 0.08f, [&](float t) { return gain * std::exp(-t * 55.0f) * bright(noise.White()); });
}

void Clap(Score& s, float start, float gain, uint32_t seed) {
    WhiteNoise noise(seed);
    Biquad body(Biquad::Kind::BandPass, 1300.0f, 1.2f, static_cast<float>(s.rate));
    Render(s, start, 0.25f, [&](float t) {
        // Three quick slaps, then the room.
        const float slaps =
            std::max({std::exp(-t * 150.0f), std::exp(-std::abs(t - 0.012f) * 150.0f) * (t > 0.012f),
                      std::exp(-std::abs(t - 0.024f) * 150.0f) * (t > 0.024f)});
        // The comparisons act as 0 or 1, keeping each part silent until its onset. The tail starts
        // at half level at 24 ms and overtakes the last slap about 5 ms later.
        const float env =
            std::max(slaps, 0.5f * std::exp(-std::max(0.0f, t - 0.024f) * 18.0f) * (t > 0.024f));
        return gain * env * body(noise.White()) * 2.0f;
    });
}

}  // namespace instrument
}  // namespace engine::synth
