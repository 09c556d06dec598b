#include <array>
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
// Music sits under the effects: the theme peaks well below a click or a coin.
constexpr float kThemePeak = 0.38f;
constexpr float kJinglePeak = 0.65f;

AudioClip ToClip(std::vector<float> samples) {
    AudioClip clip;
    clip.sampleRate = kSampleRate;
    clip.samples = std::move(samples);
    return clip;
}

/// Adds `wet` of a room to the buffer, for warmth.
void Room(std::vector<float>& samples, float wet, float size = 0.75f) {
    Reverb room(kRate, size, 0.35f);
    HighPass clean(40.0f, kRate);
    for (float& x : samples) x = clean(x + wet * room(x));
}

// ---- the menu theme: eight bars at 120 beats a minute, a bright tune over keys, bass and light drums

constexpr float kBeat = 0.5f;
constexpr int kBars = 8;

struct MelodyNote {
    float beat;    // from the start of the bar
    float length;  // beats
    int midi;
};

// One bar of tune per chord; the last bar leans back into the first.
const std::array<std::vector<MelodyNote>, kBars> kTune = {{
    {{0, .5f, 76}, {.5f, .5f, 79}, {1, 1, 84}, {2, .5f, 83}, {2.5f, .5f, 79}, {3, 1, 76}},
    {{0, .5f, 74}, {.5f, .5f, 79}, {1, 1, 83}, {2, .5f, 81}, {2.5f, .5f, 79}, {3, 1, 74}},
    {{0, .5f, 72}, {.5f, .5f, 76}, {1, 1, 81}, {2, .5f, 79}, {2.5f, .5f, 76}, {3, .5f, 72}, {3.5f, .5f, 74}},
    {{0, 1, 77}, {1, .5f, 76}, {1.5f, .5f, 74}, {2, 1.5f, 72}},
    {{0, .5f, 76}, {.5f, .5f, 79}, {1, .5f, 84}, {1.5f, .5f, 86}, {2, 1, 88}, {3, 1, 84}},
    {{0, .5f, 86}, {.5f, .5f, 83}, {1, 1, 79}, {2, .5f, 81}, {2.5f, .5f, 83}, {3, 1, 86}},
    {{0, .5f, 81}, {.5f, .5f, 84}, {1, .5f, 81}, {1.5f, .5f, 77}, {2, 1, 76}, {3, 1, 77}},
    {{0, 1.5f, 79}, {1.5f, .5f, 74}, {2, .5f, 77}, {2.5f, .5f, 76}, {3, 1, 74}},
}};

// C, G over B, A minor, F; C, G, F, G.
const std::array<std::array<int, 3>, kBars> kChords = {{
    {60, 64, 67},
    {59, 62, 67},
    {57, 60, 64},
    {57, 60, 65},
    {60, 64, 67},
    {59, 62, 67},
    {57, 60, 65},
    {59, 62, 67},
}};
const std::array<int, kBars> kRoots = {48, 47, 45, 41, 48, 43, 41, 43};

}  // namespace

AudioClip MenuTheme() {
    const float loop = static_cast<float>(kBars) * 4.0f * kBeat;
    const float tail = 2.5f;
    Score tune(loop + tail, kSampleRate), band(loop + tail, kSampleRate), drums(loop + tail, kSampleRate);
    uint32_t seed = 1;
    for (int bar = 0; bar < kBars; ++bar) {
        const float at = static_cast<float>(bar) * 4.0f * kBeat;
        for (const MelodyNote& n : kTune[static_cast<size_t>(bar)])
            play::Mallet(tune, at + n.beat * kBeat, Note(static_cast<float>(n.midi)), 0.3f,
                         n.length > 0.75f ? 3.2f : 4.5f);
        // Chords on the off-beats, a little softer on the second and fourth.
        for (int off = 0; off < 4; ++off) {
            const float gain = off % 2 == 0 ? 0.09f : 0.07f;
            for (int note : kChords[static_cast<size_t>(bar)])
                play::Keys(band, at + (static_cast<float>(off) + 0.5f) * kBeat,
                           Note(static_cast<float>(note)), 0.3f * kBeat, gain);
        }
        const float root = Note(static_cast<float>(kRoots[static_cast<size_t>(bar)]));
        const std::array<std::array<float, 3>, 5> bass = {{{0.0f, 0.75f, 1.0f},
                                                           {1.5f, 0.4f, 1.0f},
                                                           {2.0f, 0.75f, 1.5f},
                                                           {3.0f, 0.4f, 1.0f},
                                                           {3.5f, 0.4f, 2.0f}}};
        for (const auto& [beat, length, ratio] : bass)
            play::Bass(band, at + beat * kBeat, root * ratio, length * kBeat, 0.32f);
        for (int beat = 0; beat < 4; ++beat) {
            const float t = at + static_cast<float>(beat) * kBeat;
            if (beat % 2 == 0) play::Kick(drums, t, 0.42f);
            if (beat % 2 == 1) play::Clap(drums, t, 0.12f, ++seed);
            play::Hat(drums, t + 0.5f * kBeat, 0.07f, ++seed);
            play::Hat(drums, t, 0.03f, ++seed);
        }
    }
    // One room for all: the tune sends most to it, the band less, the drums stay dry and close.
    Reverb room(kRate, 0.75f, 0.35f);
    HighPass clean(40.0f, kRate);
    std::vector<float> mix(tune.samples.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const float wet = room(0.35f * tune.samples[i] + 0.2f * band.samples[i]);
        mix[i] = clean(tune.samples[i] + band.samples[i] + drums.samples[i] + wet);
    }
    FoldTail(mix, tune.At(loop));
    Normalize(mix, kThemePeak);
    return ToClip(std::move(mix));
}

AudioClip WinJingle() {
    // Up the major chord to a held top note over a warm chord, with a sparkle at the end.
    Score lead(3.0f, kSampleRate), under(3.0f, kSampleRate);
    const float steps[] = {67, 72, 76};  // G4 C5 E5
    for (int i = 0; i < 3; ++i) play::Mallet(lead, 0.11f * static_cast<float>(i), Note(steps[i]), 0.7f, 6.0f);
    play::Mallet(lead, 0.33f, Note(79), 0.8f, 1.6f);  // G5, ringing
    play::Bell(lead, 0.33f, Note(84), 0.25f, 1.8f);
    play::Bell(lead, 0.75f, Note(91), 0.15f, 2.5f);
    play::Bell(lead, 0.9f, Note(96), 0.12f, 2.5f);
    for (float note : {60.0f, 64.0f, 67.0f, 72.0f}) play::Pad(under, 0.3f, Note(note), 2.3f, 0.16f);
    play::Bass(under, 0.33f, Note(48), 1.6f, 0.3f);
    play::Kick(under, 0.33f, 0.2f);
    std::vector<float> mix(lead.samples.size());
    for (size_t i = 0; i < mix.size(); ++i) mix[i] = lead.samples[i] + under.samples[i];
    Room(mix, 0.3f);
    Fade(mix, kRate, 0.0f, 0.4f);
    Normalize(mix, kJinglePeak);
    return ToClip(std::move(mix));
}

AudioClip LoseJingle() {
    // Four falling steps on a soft muted horn, the last one wobbling: sorry, not this time.
    Score s(2.8f, kSampleRate);
    const float notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4
    for (int i = 0; i < 3; ++i) play::Horn(s, 0.42f * static_cast<float>(i), Note(notes[i]), 0.38f, 0.5f);
    play::Horn(s, 1.26f, Note(notes[3]), 1.1f, 0.55f, 0.012f);
    play::Bass(s, 1.26f, Note(40), 1.0f, 0.3f);
    Room(s.samples, 0.25f);
    Fade(s.samples, kRate, 0.0f, 0.3f);
    Normalize(s.samples, kJinglePeak * 0.9f);
    return ToClip(std::move(s.samples));
}

}  // namespace engine::synth::recipe
