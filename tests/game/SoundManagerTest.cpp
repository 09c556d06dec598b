/*
 * Checks how cue names turn into sound: which source responds, whether it plays, overlaps or
 * stops, and with which clip. The tests call PlayAudioClip on a script wired to three sources and
 * read the result from the audio event record and the sources themselves. Events pile up in that
 * record, so SetUp clears it last, and a test clears it again where an earlier cue would spoil a
 * count. A table covers the single cues, and separate tests cover unknown names, overlap, stop
 * order and creation.
 */
#include "GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/foundation/SoundManagerScript.h"

namespace game::test {
namespace {

using Kind = engine::AudioEvent::Kind;

class SoundManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneObject& o = Make("Sound");
        // Added before the script, which takes the source on its own object at creation. The other
        // two sources are assigned by hand below.
        main = &o.AddComponent<engine::AudioSource>();
        horn = &Make("Horn").AddComponent<engine::AudioSource>();
        result = &Make("Result").AddComponent<engine::AudioSource>();
        sounds = &o.AddComponent<SoundManagerScript>();
        sounds->hornAudioSource_Component = horn;
        sounds->GameoverAudioSource_Component = result;
        // Pairs each clip field with a name of its own, so the clip name in an event tells which
        // field was used.
        const std::pair<engine::ClipId SoundManagerScript::*, const char*> clips[] = {
            {&SoundManagerScript::buttonClick_Clip, "click"},
            {&SoundManagerScript::lightOnOff_Clip, "lights"},
            {&SoundManagerScript::selection_Clip, "select"},
            {&SoundManagerScript::mainmenu_Clip, "theme"},
            {&SoundManagerScript::horn_Clip, "horn"},
            {&SoundManagerScript::seatBelt_Clip, "seatbelt"},
            {&SoundManagerScript::parkingComplete_Clip, "parking"},
            {&SoundManagerScript::levelComplete_Clip, "jingle_win"},
            {&SoundManagerScript::levelFailed_Clip, "jingle_lose"},
            {&SoundManagerScript::xpIncreament_Clip, "coin_up"},
            {&SoundManagerScript::xpDecreament_Clip, "coin_down"},
            {&SoundManagerScript::carPurchased_Clip, "purchase"},
            {&SoundManagerScript::timerWarning_Clip, "beep"}};
        for (auto [member, name] : clips) (sounds->*member).name = name;
        audio->Clear();
    }
    engine::AudioSource* main = nullptr;
    engine::AudioSource* horn = nullptr;
    engine::AudioSource* result = nullptr;
    SoundManagerScript* sounds = nullptr;
};

struct CueCase {
    const char* cue;
    Kind kind;
    const char* source;
    const char* clip;
    // GoogleTest finds this function through the type and prints the cue's name for a case, not
    // its raw bytes.
    friend void PrintTo(const CueCase& c, std::ostream* os) { *os << c.cue; }
};

class EachCue : public SoundManagerTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(EachCue, PlaysItsClipOnItsSourceInItsWay) {
    const CueCase c = GetParam();
    sounds->PlayAudioClip(c.cue);
    const auto& events = audio->events();
    // Has to stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    // Only the last event counts, because a cue may first stop another source, as levelComplete
    // does with the menu theme.
    const engine::AudioEvent& last = events.back();
    EXPECT_EQ(last.kind, c.kind);
    EXPECT_EQ(last.source, c.source);
    // A stop has no clip to compare; its row carries an empty string as a filler.
    if (c.kind != Kind::Stop) {
        EXPECT_EQ(last.clip, c.clip);
    }
}

// Thirteen clips serve fifteen cues: hornStart and trafficHorn share the horn clip on different
// sources, and hornStop plays none.
INSTANTIATE_TEST_SUITE_P(Table, EachCue,
                         ::testing::Values(CueCase{"buttonClick", Kind::OneShot, "Sound", "click"},
                                           CueCase{"selection", Kind::Play, "Sound", "select"},
                                           CueCase{"mainmenu", Kind::Play, "Sound", "theme"},
                                           CueCase{"hornStart", Kind::Play, "Horn", "horn"},
                                           CueCase{"hornStop", Kind::Stop, "Horn", ""},
                                           CueCase{"seatBelt", Kind::OneShot, "Sound", "seatbelt"},
                                           CueCase{"levelComplete", Kind::Play, "Result", "jingle_win"},
                                           CueCase{"levelFailed", Kind::Play, "Result", "jingle_lose"},
                                           CueCase{"xpIncreament", Kind::OneShot, "Sound", "coin_up"},
                                           CueCase{"xpDecreament", Kind::OneShot, "Sound", "coin_down"},
                                           CueCase{"lightOnOff", Kind::OneShot, "Sound", "lights"},
                                           CueCase{"parkingComplete", Kind::OneShot, "Sound", "parking"},
                                           CueCase{"successfullyPurchased", Kind::OneShot, "Sound",
                                                   "purchase"},
                                           CueCase{"timerWarning", Kind::OneShot, "Sound", "beep"},
                                           CueCase{"trafficHorn", Kind::OneShot, "Sound", "horn"}));

TEST_F(SoundManagerTest, NamesThatAreNotCuesPlayNothing) {
    // Names must match exactly: these differ by case or a trailing space, are empty, or name a
    // clip and not a cue.
    for (const char* name : {"ButtonClick", "buttonclick", "", "horn", "buttonClick "})
        sounds->PlayAudioClip(name);
    // A null name must be ignored as well, not read.
    sounds->PlayAudioClip(static_cast<const char*>(nullptr));
    EXPECT_TRUE(audio->events().empty());
}

TEST_F(SoundManagerTest, TwoClicksOverlapAndLeaveTheAssignedClipAlone) {
    // One-shots must not replace the clip assigned to the source, so it gets a known name to
    // compare afterwards.
    main->clip.name = "theme";
    sounds->PlayAudioClip("buttonClick");
    sounds->PlayAudioClip("buttonClick");
    EXPECT_EQ(audio->Of(Kind::OneShot, "Sound").size(), 2u);
    EXPECT_EQ(main->clip.name, "theme");
}

TEST_F(SoundManagerTest, LevelCompleteStopsTheMenuThemeFirst) {
    sounds->PlayAudioClip("mainmenu");
    ASSERT_TRUE(main->isPlaying());
    // Drops the theme's own play event, so the two events counted below come from levelComplete
    // alone: the stop, then the jingle.
    audio->Clear();
    sounds->PlayAudioClip("levelComplete");
    ASSERT_EQ(audio->events().size(), 2u);
    EXPECT_EQ(audio->events()[0].kind, Kind::Stop);
    EXPECT_EQ(audio->events()[0].source, "Sound");
    EXPECT_FALSE(main->isPlaying());
    EXPECT_TRUE(result->isPlaying());
    EXPECT_EQ(result->clip.name, "jingle_win");
}

TEST_F(SoundManagerTest, HornStopWithoutStartLeavesTheHornAssignedAndStopped) {
    sounds->PlayAudioClip("hornStop");
    // SetUp gives the horn source no clip, so the name can only have come from the stop cue.
    EXPECT_EQ(horn->clip.name, "horn");
    EXPECT_FALSE(horn->isPlaying());
    sounds->PlayAudioClip("trafficHorn");
    EXPECT_TRUE(audio->Of(Kind::OneShot, "Horn").empty());  // the traffic horn is the main source's
}

TEST_F(SoundManagerTest, CreationTakesTheSourceOnItsOwnObject) {
    engine::SceneObject& o = Make("Other");
    engine::AudioSource& own = o.AddComponent<engine::AudioSource>();
    SoundManagerScript& s = o.AddComponent<SoundManagerScript>();
    // Nothing assigned this field by hand, so a match proves that creation filled it.
    EXPECT_EQ(s.audioSource_Component.get(), &own);
}

}  // namespace
}  // namespace game::test
