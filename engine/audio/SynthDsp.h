#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine::synth::dsp {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

/// Frequency of a note: MIDI numbering, 69 is A4 (440 Hz), 60 middle C.
inline float Note(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

/// Its own noise generator (xorshift), so synthesizing never moves the game's shared random sequence.
class WhiteNoise {
public:
    explicit WhiteNoise(uint32_t seed = 1) : state_(seed ? seed : 1u) {}
    /// White noise in -1..1.
    float White() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    /// Uniform in lo..hi.
    float Range(float lo, float hi) { return lo + (hi - lo) * (White() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

/// A decaying sine made by rotating a phasor: the cost of a few multiplications per sample, where a
/// sine and an exponential per sample would make the music slow to synthesize.
class Partial {
public:
    Partial(float frequency, float rate, float amplitude, float decayPerSecond)
        : stepC_(std::cos(static_cast<double>(kTwoPi) * frequency / rate)),
          stepS_(std::sin(static_cast<double>(kTwoPi) * frequency / rate)),
          amplitude_(amplitude),
          fade_(std::exp(-decayPerSecond / rate)) {}
    float operator()() {
        const float out = amplitude_ * static_cast<float>(s_);
        const double c = c_ * stepC_ - s_ * stepS_;
        s_ = s_ * stepC_ + c_ * stepS_;
        c_ = c;
        amplitude_ *= fade_;
        return out;
    }

private:
    double c_ = 1.0, s_ = 0.0;
    double stepC_, stepS_;
    float amplitude_, fade_;
};

/// One-pole low-pass: a gentle slope, for softening and for slow control signals.
class LowPass {
public:
    LowPass(float cutoff, float rate) { Set(cutoff, rate); }
    void Set(float cutoff, float rate) { a_ = 1.0f - std::exp(-kTwoPi * cutoff / rate); }
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

/// One-pole high-pass: takes out rumble and any DC a recipe leaves.
class HighPass {
public:
    HighPass(float cutoff, float rate) : low_(cutoff, rate) {}
    float operator()(float x) { return x - low_(x); }

private:
    LowPass low_;
};

/// A resonant two-pole filter (the usual biquad), as low-pass or band-pass; the cutoff may move.
class Biquad {
public:
    enum class Kind { LowPass, BandPass };
    Biquad(Kind kind, float cutoff, float q, float rate) : kind_(kind), q_(q), rate_(rate) { Set(cutoff); }
    void Set(float cutoff);
    float operator()(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Kind kind_;
    float q_, rate_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// A small room: parallel damped combs into allpasses, mono. Gives notes a tail instead of a dry stop.
class Reverb {
public:
    Reverb(float rate, float size = 0.8f, float damping = 0.3f);
    float operator()(float x);

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    std::array<Comb, 6> combs_;
    std::array<AllPass, 3> allpasses_;
    float feedback_, damping_;
};

/// Attack, then an exponential decay to silence: plucks, bells, drums.
inline float Pluck(float t, float attack, float decayPerSecond) {
    if (t < 0.0f) return 0.0f;
    const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    return rise * std::exp(-t * decayPerSecond);
}

/// Linear attack, hold, linear release over a note of `length` seconds.
inline float Envelope(float t, float length, float attack, float release) {
    if (t < 0.0f || t > length) return 0.0f;
    float e = 1.0f;
    if (attack > 0.0f) e = std::min(e, t / attack);
    if (release > 0.0f) e = std::min(e, (length - t) / release);
    return e;
}

/// Soft saturation: keeps peaks round instead of clipped.
inline float Soft(float x) {
    return std::tanh(x);
}

/// Scales a clip so its peak is `peak`.
void Normalize(std::vector<float>& samples, float peak);
/// Adds the part past `loopLength` back onto the beginning, so tails wrap round and the loop is seamless.
void FoldTail(std::vector<float>& samples, size_t loopLength);
/// Short fades at both ends, against clicks.
void Fade(std::vector<float>& samples, float rate, float inSeconds, float outSeconds);

}  // namespace engine::synth::dsp
