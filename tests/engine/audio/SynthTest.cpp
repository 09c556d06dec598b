/*
 * Checks the generated sounds by measuring their samples, and the ClipLibrary that makes them on
 * demand. The stock clips are tested for loudness, for loops without a jump and for being shared:
 * libraries in one process must hand out the same clip objects, even when another thread is making
 * them. The remaining tests cover how a generator and a clip added by hand replace each other, and
 * the single tone and noise functions.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

// The largest distance from zero, or 0 for a clip without samples. A NaN sample would be skipped,
// since std::max keeps its first argument when the comparison is false; that is why the stock clip
// test checks for finite samples separately.
float Peak(const AudioClip& c) {
    float peak = 0.0f;
    for (float s : c.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(Synth, StockClipsAreAudibleAndNeverClip) {
    ClipLibrary clips;
    synth::AddStockClips(clips);
    ASSERT_GE(clips.Names().size(), 21u);
    for (const std::string& name : clips.Names()) {
        const AudioClip* c = clips.Find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->name, name);
        EXPECT_GT(c->length(), 0.0f) << name;
        EXPECT_GT(Peak(*c), 0.05f) << name;
        EXPECT_LT(Peak(*c), 0.9f) << name << ": no headroom left for a second sound at once";
        for (float s : c->samples) ASSERT_TRUE(std::isfinite(s)) << name;
    }
}

TEST(Synth, MusicAndLoopsSitUnderTheEffects) {
    ClipLibrary clips;
    synth::AddStockClips(clips);
    // Starts above the 0.9 that stock clips must stay under, so the first effect always replaces
    // it.
    float quietestEffect = 1.0f;
    for (const char* effect : {"click", "coin_up", "purchase", "beep", "horn"})
        quietestEffect = std::min(quietestEffect, Peak(*clips.Find(effect)));
    for (const char* under : {"theme", "engine", "skid", "city"})
        EXPECT_LT(Peak(*clips.Find(under)), quietestEffect) << under;
}

TEST(Synth, LoopsRunOnWithoutAClickAtTheSeam) {
    ClipLibrary clips;
    synth::AddStockClips(clips);
    for (const char* name : {"theme", "engine", "skid", "city", "horn"}) {
        const AudioClip& c = *clips.Find(name);
        float largest = 0.0f;
        // The biggest step between neighbouring samples is the measure for the seam, so a loud or
        // rough loop is allowed a larger step than a smooth one.
        for (size_t i = 1; i < c.samples.size(); ++i)
            largest = std::max(largest, std::abs(c.samples[i] - c.samples[i - 1]));
        // From the last sample back to the first is no bigger a step than any inside the loop.
        EXPECT_LE(std::abs(c.samples.back() - c.samples.front()), largest) << name;
    }
}

TEST(ClipLibrary, AGeneratedClipIsMadeOnceOnFirstLookupUnderItsName) {
    ClipLibrary clips;
    int made = 0;
    clips.AddGenerated("hum", [&] {
        ++made;
        return synth::Tone("ignored", 100.0f, 0.1f);
    });
    EXPECT_EQ(clips.Names(), std::vector<std::string>{"hum"});
    // Listing the names must not run the generator; only Find does.
    EXPECT_EQ(made, 0);
    const AudioClip* first = clips.Find("hum");
    ASSERT_NE(first, nullptr);
    // The library's name wins over the "ignored" that the generator put in the clip.
    EXPECT_EQ(first->name, "hum");
    EXPECT_EQ(clips.Find("hum"), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clips.Find("nothing"), nullptr);

    // A clip added by hand replaces a generator not yet run, and the other way round.
    clips.AddGenerated("later", [&] { return synth::Tone("", 200.0f, 0.1f); });
    clips.Add(synth::Tone("later", 300.0f, 0.2f));
    // The lengths tell which clip was kept: 0.2 s is the one added by hand, 0.1 s would be the
    // generator's.
    EXPECT_NEAR(clips.Find("later")->length(), 0.2f, 1e-3f);
    clips.AddGenerated("hum", [&] { return synth::Tone("", 100.0f, 0.3f); });
    // This name had already been made at 0.1 s, so a new generator has to displace a finished clip
    // as well.
    EXPECT_NEAR(clips.Find("hum")->length(), 0.3f, 1e-3f);
    EXPECT_EQ(clips.size(), 2u);
}

TEST(ClipLibrary, StockClipsAreMadeOncePerProcessAndSharedByEveryLibrary) {
    ClipLibrary first, second;
    synth::AddStockClips(first);
    synth::AddStockClips(second);
    const AudioClip* city = first.Find("city");
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->name, "city");
    EXPECT_FALSE(city->samples.empty());
    // The same address, not just equal samples: the second library did not make a copy.
    EXPECT_EQ(second.Find("city"), city);
    // The clip outlives the library that first asked for it.
    ClipLibrary third;
    synth::AddStockClips(third);
    {
        // This library is the first here to ask for "step2" and is destroyed before the third
        // looks it up.
        ClipLibrary gone;
        synth::AddStockClips(gone);
        (void)gone.Find("step2");
    }
    ASSERT_NE(third.Find("step2"), nullptr);
    EXPECT_EQ(third.Find("step2")->name, "step2");
}

TEST(ClipLibrary, ClipsPreparedOnAThreadAreTheOnesEveryLibraryFinds) {
    // A world looking clips up while the preparing thread makes them gets each clip once, whole.
    std::jthread preparing = synth::PrepareStockClips();
    ClipLibrary library;
    synth::AddStockClips(library);
    // Keeps the addresses handed out while the thread may still be working, to compare them once
    // it is done. If an assertion leaves the test early, the jthread joins in its destructor.
    std::vector<const AudioClip*> found;
    for (const std::string& name : library.Names()) {
        const AudioClip* clip = library.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_FALSE(clip->samples.empty()) << name;
        found.push_back(clip);
    }
    preparing.join();
    ClipLibrary later;
    synth::AddStockClips(later);
    const std::vector<std::string> names = later.Names();
    // Comparing by index relies on both libraries listing their names in the same order.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(later.Find(names[i]), found[i]) << names[i];
}

TEST(Synth, ToneStartsAndEndsSilentToAvoidPops) {
    AudioClip tone = synth::Tone("t", 440.0f, 0.5f, 1.0f);
    EXPECT_NEAR(tone.length(), 0.5f, 1e-3f);
    // A sudden jump from or to silence is heard as a pop, so the first sample is exactly 0 and the
    // last close to it, even with the tone asked for at 1.0.
    EXPECT_EQ(tone.samples.front(), 0.0f);
    EXPECT_LT(std::abs(tone.samples.back()), 0.01f);
}

TEST(Synth, NoiseLeavesTheSharedRandomSequenceAlone) {
    Random::Seed(7);
    const int first = Random::Range(0, 1000000);
    Random::Seed(7);
    // Had this drawn from the shared generator, the draw after it would come from further along
    // the sequence. The wide range makes an equal number by chance very unlikely.
    synth::Noise("n", 0.2f, 3);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

}  // namespace
}  // namespace engine
