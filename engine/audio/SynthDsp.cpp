/*
 * Filters and reverberates a signal sample by sample, and finishes whole clips in place. Biquad
 * and Reverb carry state between calls, so one instance serves one signal, fed in order. The
 * buffer functions accept an empty clip.
 */
#include "engine/audio/SynthDsp.h"

#include <algorithm>

namespace engine::synth::dsp {

// Changes the coefficients but not the stored past samples, so the cutoff can move mid-signal. At
// 22050 Hz it is held to at most 9922.5 Hz, below half the rate.
void Biquad::Set(float cutoff) {
    const float w = kTwoPi * std::clamp(cutoff, 10.0f, rate_ * 0.45f) / rate_;
    const float alpha = std::sin(w) / (2.0f * std::max(q_, 0.1f));
    const float cosw = std::cos(w);
    const float a0 = 1.0f + alpha;
    if (kind_ == Kind::LowPass) {
        b0_ = (1.0f - cosw) * 0.5f / a0;
        b1_ = (1.0f - cosw) / a0;
        b2_ = b0_;
    } else {
        b0_ = alpha / a0;
        b1_ = 0.0f;
        b2_ = -alpha / a0;
    }
    a1_ = -2.0f * cosw / a0;
    a2_ = (1.0f - alpha) / a0;
}

Reverb::Reverb(float rate, float size, float damping) : feedback_(0.7f + 0.28f * size), damping_(damping) {
    // Delay lengths (at 44.1 kHz) with no common factors, so the echoes never line up into a tone.
    constexpr std::array<int, 6> kComb = {1116, 1188, 1277, 1356, 1422, 1491};
    constexpr std::array<int, 3> kAllPass = {556, 441, 341};
    // At 22050 Hz k is 0.5, so the 1116-sample comb becomes 558 samples, still about 25 ms.
    const float k = rate / 44100.0f;
    for (size_t i = 0; i < combs_.size(); ++i)
        combs_[i].line.assign(static_cast<size_t>(static_cast<float>(kComb[i]) * k), 0.0f);
    for (size_t i = 0; i < allpasses_.size(); ++i)
        allpasses_[i].line.assign(static_cast<size_t>(static_cast<float>(kAllPass[i]) * k), 0.0f);
}

// Returns only the reverberated signal; the caller mixes it with the dry one.
float Reverb::operator()(float x) {
    float out = 0.0f;
    for (Comb& c : combs_) {
        const float y = c.line[c.at];
        // Smoothing inside the feedback loop makes high frequencies die sooner on each pass.
        c.store = y * (1.0f - damping_) + c.store * damping_;
        c.line[c.at] = x + c.store * feedback_;
        if (++c.at == c.line.size()) c.at = 0;
        out += y;
    }
    out /= static_cast<float>(combs_.size());
    for (AllPass& a : allpasses_) {
        const float delayed = a.line[a.at];
        const float y = delayed - out;
        a.line[a.at] = out + delayed * 0.5f;
        if (++a.at == a.line.size()) a.at = 0;
        out = y;
    }
    return out;
}

void Normalize(std::vector<float>& samples, float peak) {
    float top = 0.0f;
    for (float s : samples) top = std::max(top, std::abs(s));
    // A silent clip stays silent instead of dividing by zero.
    if (top <= 0.0f) return;
    const float k = peak / top;
    for (float& s : samples) s *= k;
}

void FoldTail(std::vector<float>& samples, size_t loopLength) {
    if (loopLength == 0 || samples.size() <= loopLength) return;
    // The modulo wraps tails longer than one loop: with a length of 100, sample 230 lands on 30.
    for (size_t i = loopLength; i < samples.size(); ++i) samples[i % loopLength] += samples[i];
    samples.resize(loopLength);
}

void Fade(std::vector<float>& samples, float rate, float inSeconds, float outSeconds) {
    const size_t n = samples.size();
    const auto in = static_cast<size_t>(inSeconds * rate), out = static_cast<size_t>(outSeconds * rate);
    // A zero-length fade skips its loop, and so its division.
    for (size_t i = 0; i < std::min(in, n); ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < std::min(out, n); ++i)
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace engine::synth::dsp
