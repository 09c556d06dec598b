#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::synth {

/// A buffer that notes are played into: each instrument adds its note at a time, in seconds.
struct Score {
    explicit Score(float seconds, int rate);
    std::vector<float> samples;
    int rate;
    size_t At(float seconds) const;
};

/// The game's few instruments. `gain` is the note's peak before mixing; frequencies in Hz.
namespace instrument {

/// A struck wooden bar: a warm fundamental and a quickly fading bright overtone.
void Mallet(Score& s, float start, float frequency, float gain, float decay = 5.0f);
/// A soft electric piano (two-operator FM whose brightness fades as the note rings).
void Keys(Score& s, float start, float frequency, float length, float gain);
/// A rounded bass: fundamental with two soft harmonics, plucked.
void Bass(Score& s, float start, float frequency, float length, float gain);
/// A slow, slightly detuned chord tone for held endings.
void Pad(Score& s, float start, float frequency, float length, float gain);
/// A bell with the slightly out-of-tune overtones of metal.
void Bell(Score& s, float start, float frequency, float gain, float decay = 2.5f);
/// A mellow brass-like note, its filter opening and closing once ("wah").
void Horn(Score& s, float start, float frequency, float length, float gain, float vibrato = 0.0f);
/// A soft kick drum: a sine falling in pitch.
void Kick(Score& s, float start, float gain);
/// A closed hi-hat: a short tick of bright noise.
void Hat(Score& s, float start, float gain, uint32_t seed);
/// A hand clap: a few fast bursts of mid noise.
void Clap(Score& s, float start, float gain, uint32_t seed);

}  // namespace instrument
}  // namespace engine::synth
