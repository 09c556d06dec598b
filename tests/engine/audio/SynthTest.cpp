#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(Synth, StockClipsAreAudibleAndWithinRange) {
    ClipLibrary clips;
    synth::AddStockClips(clips);
    for (const char* name :
         {"click", "select", "beep", "horn", "jingle_win", "jingle_lose", "theme", "noise"}) {
        const AudioClip* c = clips.Find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GT(c->length(), 0.0f) << name;
        float peak = 0.0f;
        for (float s : c->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
}

TEST(Synth, ToneStartsAndEndsSilentToAvoidPops) {
    AudioClip tone = synth::Tone("t", 440.0f, 0.5f, 1.0f);
    EXPECT_NEAR(tone.length(), 0.5f, 1e-3f);
    EXPECT_EQ(tone.samples.front(), 0.0f);
    EXPECT_LT(std::abs(tone.samples.back()), 0.01f);
}

TEST(Synth, NoiseLeavesTheSharedRandomSequenceAlone) {
    Random::Seed(7);
    const int first = Random::Range(0, 1000000);
    Random::Seed(7);
    synth::Noise("n", 0.2f, 3);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

}  // namespace
}  // namespace engine
