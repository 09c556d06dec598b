/*
 * Checks AudioSource and AudioSystem through a backend that records events instead of relying on
 * sound. The fixture installs audio, switches to the recorder and adds silent clips of known
 * length. Tests then play, stop, mute or change pitch and compare the source's own state with the
 * events recorded. World frames move the playback clock, so a clip ends only once enough frames
 * have run.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using Kind = AudioEvent::Kind;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        InstallAudio(world);
        audio = world.Get<AudioSystem>();
        rec = &audio->UseBackend<RecordingAudioBackend>();
        ClipLibrary& clips = *world.Get<ClipLibrary>();
        clips.Add(Clip("theme", 2.0f));
        clips.Add(Clip("click", 0.1f));
        clips.Add(Clip("jingle", 1.0f));
        // Drops whatever the setup itself recorded, so that tests can count events from zero.
        rec->Clear();
    }
    // Only the length matters here, so the samples are zeros. At 100 samples a second, 2 s makes
    // 200 of them.
    static AudioClip Clip(const char* name, float seconds) {
        return {name, 100, std::vector<float>(static_cast<size_t>(seconds * 100), 0.0f)};
    }
    // The object is made without a parent, so the source name in the recorded events is just the
    // name given here.
    AudioSource& Source(const char* name, const char* clip = "") {
        AudioSource& s = world.CreateObject(name).AddComponent<AudioSource>();
        s.clip = {clip};
        return s;
    }

    World world;
    AudioSystem* audio = nullptr;
    RecordingAudioBackend* rec = nullptr;
};

TEST_F(AudioSourceTest, OneShotOverlapsAndLeavesTheAssignedClipAlone) {
    AudioSource& main = Source("Main", "theme");
    main.Play();
    main.PlayOneShot({"click"});
    main.PlayOneShot({"click"}, 0.5f);

    EXPECT_EQ(main.clip.name, "theme");
    EXPECT_TRUE(main.isPlaying());
    // Fatal on failure, because the lines below index into the events.
    ASSERT_EQ(rec->events().size(), 3u);
    EXPECT_EQ(rec->events()[0].kind, Kind::Play);
    EXPECT_EQ(rec->events()[0].clip, "theme");
    EXPECT_EQ(rec->events()[0].source, "Main");
    for (int i : {1, 2}) {
        EXPECT_EQ(rec->events()[i].kind, Kind::OneShot);
        EXPECT_EQ(rec->events()[i].clip, "click");
    }
    // The second argument of PlayOneShot arrives as the event's volume, here on a source whose own
    // volume was left at its default.
    EXPECT_FLOAT_EQ(rec->events()[2].volume, 0.5f);
}

TEST_F(AudioSourceTest, AssignAndPlayRestartsFromTheBeginningWithTheNewClip) {
    AudioSource& main = Source("Main", "theme");
    main.Play();
    // Moves the time off 0, otherwise the check for a restart below would pass without one.
    world.Frame(0.1f);
    EXPECT_GT(main.time(), 0.0f);

    main.clip = {"jingle"};
    main.Play();
    EXPECT_EQ(main.time(), 0.0f);
    ASSERT_EQ(rec->Of(Kind::Play).size(), 2u);
    EXPECT_EQ(rec->Of(Kind::Play)[1].clip, "jingle");
}

TEST_F(AudioSourceTest, PlaybackEndsAfterTheClipUnlessLooping) {
    AudioSource& once = Source("Once", "jingle");
    AudioSource& looped = Source("Looped", "jingle");
    looped.loop = true;
    once.Play();
    looped.Play();
    // Nine frames make 0.9 s of the 1 s jingle. The two after that make 1.1 s, which leaves a
    // frame to spare for rounding in the sum.
    for (int i = 0; i < 9; ++i) world.Frame(0.1f);
    EXPECT_TRUE(once.isPlaying());
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_TRUE(rec->Of(Kind::Play, "Looped")[0].loop);

    looped.Stop();
    EXPECT_FALSE(looped.isPlaying());
    // The explicit Stop is sent to the backend once. The many wraps of a loop before it must not
    // add stops of their own.
    EXPECT_EQ(rec->Of(Kind::Stop, "Looped").size(), 1u);
}

TEST_F(AudioSourceTest, PlaybackTimeRunsWhileTheGameIsPaused) {
    AudioSource& music = Source("Music", "jingle");
    music.Play();
    // Game time stands still, yet the 11 frames still carry the 1 s jingle past its end: the
    // playback clock does not follow the time scale.
    world.time().timeScale = 0.0f;
    for (int i = 0; i < 11; ++i) world.Frame(0.1f);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, MuteIsSentToTheBackendAndMarksLaterPlays) {
    AudioSource& music = Source("Music", "theme");
    music.SetMute(true);
    music.Play();
    music.SetMute(false);
    music.PlayOneShot({"click"});

    // Each change of mute is sent, even the first one, made before anything plays. A play carries
    // the mute state of its own moment, so the Play is muted and the later one-shot is not.
    ASSERT_EQ(rec->Of(Kind::Mute).size(), 2u);
    EXPECT_TRUE(rec->Of(Kind::Play)[0].muted);
    EXPECT_FALSE(rec->Of(Kind::OneShot)[0].muted);
    EXPECT_FALSE(rec->IsMuted("Music"));
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndReachesTheBackend) {
    struct Case {
        float in, out;
    };
    // Values outside 0 to 1 go to the nearer end, so 3 becomes 1 and -1 becomes 0. NaN needs a
    // case of its own, since every ordered comparison with it is false and a plain clamp would let
    // it through; it must end up as 0.
    for (Case c : {Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{0.25f, 0.25f}, Case{3.0f, 1.0f},
                   Case{-1.0f, 0.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        audio->SetListenerVolume(c.in);
        EXPECT_EQ(audio->listenerVolume(), c.out) << c.in;
        EXPECT_EQ(rec->listenerVolume(), c.out) << c.in;
    }
}

TEST_F(AudioSourceTest, ANewBackendIsToldTheListenerVolume) {
    audio->SetListenerVolume(0.0f);
    // The volume was set before this backend came into use, so it has to be handed over when the
    // backend is switched.
    RecordingAudioBackend& fresh = audio->UseBackend<RecordingAudioBackend>();
    EXPECT_EQ(fresh.listenerVolume(), 0.0f);
}

TEST_F(AudioSourceTest, UnknownClipsAndDisabledSourcesPlayNothing) {
    QuietLog quiet;
    // Empties the log so that the message looked for below must come from this test.
    Log::Clear();
    AudioSource& s = Source("Main", "nope");
    s.Play();
    s.PlayOneShot({"ButtonClick"});
    s.PlayOneShot({});
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(Log::Contains("AudioSource on 'Main': no audio clip named 'nope'"));

    // Now the clip exists, so being disabled is the only thing left to keep the source quiet.
    s.clip = {"theme"};
    s.SetEnabled(false);
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    // These two cover the whole test: neither the unknown clips nor the disabled source reached
    // the backend.
    EXPECT_TRUE(rec->Of(Kind::Play).empty());
    EXPECT_TRUE(rec->Of(Kind::OneShot).empty());
}

TEST_F(AudioSourceTest, DisablingAPlayingSourceStopsIt) {
    AudioSource& s = Source("Main", "theme");
    s.Play();
    // Switches off the object rather than the component. The source must still notice, stop and
    // tell the backend once.
    s.object().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(rec->Of(Kind::Stop, "Main").size(), 1u);
}

TEST_F(AudioSourceTest, SceneSettingsApplyWhenTheSourceIsEnabled) {
    const char* scene = R"({"objects": [{"name": "Menu", "children": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "theme", "loop": true, "mute": true, "volume": 0.5, "playOnAwake": true}]}]}]})";
    ASSERT_TRUE(world.scenes().LoadSceneText(scene, "audio.json"));
    AudioSource* s = world.Find("Menu/Music")->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(rec->Of(Kind::Play).size(), 1u);
    const AudioEvent play = rec->Of(Kind::Play)[0];
    EXPECT_EQ(play.source, "Menu/Music");
    // The play starts by itself on load, so a muted event at half volume shows that the scene's
    // settings were applied before the sound began.
    EXPECT_TRUE(play.muted);
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
}

TEST_F(AudioSourceTest, PitchIsClampedSentOnlyWhenItChangesAndSpeedsUpTheClip) {
    AudioSource& engine = Source("Engine", "jingle");
    // Clears anything recorded while the source was made, so only the changes below are counted.
    rec->Clear();
    const struct {
        float in, out;
    } cases[] = {{2.0f, 2.0f},
                 {2.0f, 2.0f},
                 {9.0f, AudioSource::kMaxPitch},
                 {0.0f, AudioSource::kMinPitch},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                 {1.5f, 1.5f}};
    for (const auto& c : cases) {
        engine.SetPitch(c.in);
        EXPECT_EQ(engine.pitch(), c.out) << c.in;
    }
    // The repeated 2 went out once: five changes in all, each with the clamped value.
    const std::vector<AudioEvent> sent = rec->Of(Kind::Pitch, "Engine");
    // In order: 2, the maximum, the minimum, 1 for NaN, and 1.5. That puts the clamped 9 at index
    // 1.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[1].pitch, AudioSource::kMaxPitch);

    // At 1.5 the one-second jingle is over after two thirds of a second; a one-shot keeps its own pitch.
    engine.Play();
    engine.PlayOneShot({"click"});
    EXPECT_EQ(rec->Of(Kind::Play).back().pitch, 1.5f);
    EXPECT_EQ(rec->Of(Kind::OneShot).back().pitch, 1.0f);
    // Six frames at pitch 1.5 play 0.9 s of the 1 s jingle, so it is still going. The seventh
    // brings it to 1.05 s and ends it.
    for (int i = 0; i < 6; ++i) world.Frame(0.1f);
    EXPECT_TRUE(engine.isPlaying());
    world.Frame(0.1f);
    EXPECT_FALSE(engine.isPlaying());
}

TEST_F(AudioSourceTest, AScenePitchReachesTheBackendWhenTheSourceIsEnabled) {
    ASSERT_TRUE(world.scenes().LoadSceneText(R"({"objects": [{"name": "Car", "components": [
        {"type": "AudioSource", "clip": "theme", "pitch": 0.5, "playOnAwake": true}]}]})",
                                             "pitch.json"));
    // The pitch is sent once on its own, and the play that follows from playOnAwake carries it
    // too.
    ASSERT_EQ(rec->Of(Kind::Pitch, "Car").size(), 1u);
    EXPECT_EQ(rec->Of(Kind::Play, "Car").at(0).pitch, 0.5f);
}

}  // namespace
}  // namespace engine
