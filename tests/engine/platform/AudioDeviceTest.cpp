/*
 * Tests the step from the null audio backend to a real device, and the mixer that plays on it. A
 * world starts with the null backend, and opening a device, at once or on a thread of its own,
 * swaps in a MixerAudioBackend that also takes over looping sources already playing. The tests
 * name SDL's dummy driver to get a device without hardware, and skip themselves when it does not
 * open. One test asks for ALSA and captures the process's error output to see that the failure
 * stays quiet.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AudioDeviceOpening.h"
#include "engine/platform/MixerAudioBackend.h"

namespace engine::platform {
namespace {

TEST(AudioDevice, WithNoDeviceTheNullBackendIsUsedAndPlayingGoesOn) {
    QuietLog quiet;
    // Drops lines logged by earlier tests, so the warning found below belongs to this one.
    Log::Clear();
    World world;
    InstallAudio(world);
    EXPECT_FALSE(InstallAudioDevice(world, "no-such-driver"));
    EXPECT_TRUE(Log::ContainsPrefix("no audio device"));
    AudioBackend& backend = world.Get<AudioSystem>()->backend();
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&backend), nullptr);
    const AudioClip* click = world.Get<ClipLibrary>()->Find("click");
    ASSERT_NE(click, nullptr);
    // There is nothing to hear or measure here: the play and the frame after it only have to run
    // through on the null backend.
    backend.Play({1, "/Speaker"}, *click, 1.0f, false, true);
    world.Frame(1.0f / 60.0f);
}

// SDL's dummy driver is a real device that plays into nothing, so the mixer's channels can be watched.
TEST(AudioDevice, OneShotsOverlapAndMuteAndListenerVolumeReachPlayingChannelsAtOnce) {
    Result<std::unique_ptr<MixerAudioBackend>> opened = MixerAudioBackend::Open("dummy");
    if (!opened) GTEST_SKIP() << "SDL's dummy audio driver did not open: " << opened.error();
    const std::unique_ptr<MixerAudioBackend> device = std::move(opened).value();
    // Five seconds of samples at 22050 Hz, so that no channel runs out by itself while the checks
    // below count them.
    AudioClip clip{"long", 22050, std::vector<float>(22050 * 5, 0.25f)};
    const SourceHandle speaker{7, "/Speaker"};
    // Plays with these last two flags pile up, each on its own channel, while the flags of the
    // third play mark the one that a later play of the same source replaces.
    device->Play(speaker, clip, 1.0f, false, true);
    device->Play(speaker, clip, 1.0f, false, true);
    device->Play(speaker, clip, 0.5f, true, false);
    EXPECT_EQ(device->PlayingChannels(7), 3);
    device->Play(speaker, clip, 0.5f, true, false);  // an assigned play replaces the previous one
    EXPECT_EQ(device->PlayingChannels(7), 3);

    device->SetListenerVolume(0.5f);
    // SDL_mixer's full channel volume is 128, so the two plays at 1.0 under a listener volume of
    // 0.5 give 128 * 0.5 = 64, and the one at 0.5 gives 128 * 0.5 * 0.5 = 32.
    std::vector<int> volumes;
    for (int ch = 0; ch < 3; ++ch) volumes.push_back(MixerAudioBackend::ChannelVolume(ch));
    EXPECT_EQ(volumes, (std::vector<int>{64, 64, 32}));  // the replaced play's channel was reused
    device->SetMute(speaker, true);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(MixerAudioBackend::ChannelVolume(ch), 0);
    device->SetMute(speaker, false);
    // Unmuting has to bring back 64 and not 128: the listener volume still holds after the mute.
    EXPECT_EQ(MixerAudioBackend::ChannelVolume(0), 64);
    device->Stop(speaker);
    EXPECT_EQ(device->PlayingChannels(7), 0);
}

TEST(AudioDevice, AnAssignedClipFollowsItsSourcesPitchWhilePlaying) {
    Result<std::unique_ptr<MixerAudioBackend>> opened = MixerAudioBackend::Open("dummy");
    if (!opened) GTEST_SKIP() << "SDL's dummy audio driver did not open: " << opened.error();
    const std::unique_ptr<MixerAudioBackend> device = std::move(opened).value();
    AudioClip hum{"hum", 22050, std::vector<float>(22050, 0.2f)};
    const SourceHandle engine{3, "/Car/EngineSound"};
    device->Play(engine, hum, 1.0f, true, false);
    // At the default pitch the rate equals the clip's own sample rate; a pitch of 2 doubles it to
    // 44100.
    EXPECT_DOUBLE_EQ(device->PlaybackRate(3), 22050.0);
    device->SetPitch(engine, 2.0f);
    EXPECT_DOUBLE_EQ(device->PlaybackRate(3), 44100.0);  // the same play, faster: no restart
    EXPECT_EQ(device->PlayingChannels(3), 1);
    device->Play(engine, hum, 1.0f, true, false);  // a later play keeps the source's pitch
    EXPECT_DOUBLE_EQ(device->PlaybackRate(3), 44100.0);
    device->Stop(engine);
    // With nothing left playing for the source the rate reads 0, though its pitch was set.
    EXPECT_EQ(device->PlaybackRate(3), 0.0);
}

TEST(AudioDevice, SoundStartedBeforeTheDeviceOpensIsPlayedOnIt) {
    QuietLog quiet;
    World world;
    InstallAudio(world);
    AudioSource& street = world.CreateObject("Street").AddComponent<AudioSource>();
    street.clip = {"city"};
    street.loop = true;
    street.SetPitch(0.9f);
    street.Play();  // on the null backend: the first scene starts before the window and its device
    if (!InstallAudioDevice(world, "dummy")) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    // The backend is looked up again after the install, since opening the device replaces the one
    // the world had before.
    auto* device = dynamic_cast<MixerAudioBackend*>(&world.Get<AudioSystem>()->backend());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->PlayingChannels(1), 1);  // the street is the world's first source
    // The pitch was set before the device existed and must come along with the sound: 0.9 * 22050
    // = 19845. The tolerance of 1 absorbs the rounding of 0.9f.
    EXPECT_NEAR(device->PlaybackRate(1), 0.9 * 22050, 1.0);
}

TEST(AudioDevice, OpenedOnAThreadOfItsOwnTheDeviceTakesOverSoundStartedMeanwhile) {
    QuietLog quiet;
    World world;
    InstallAudio(world);
    AudioSource& street = world.CreateObject("Street").AddComponent<AudioSource>();
    street.clip = {"city"};
    street.loop = true;
    AudioDeviceOpening opening("dummy");
    street.Play();  // the first frames run while the device opens
    int frames = 0;
    // Poll is asked once per frame until it reports the opening finished. With 2 ms of sleep in
    // each round, 600 rounds give the thread at least 1.2 seconds before the test gives up.
    for (; frames < 600 && !opening.Poll(world); ++frames) {
        world.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Checked before the backend's type, so that an opening that never finishes fails the test,
    // while one that finished without a device only skips it.
    ASSERT_TRUE(opening.done()) << "not open after " << frames << " frames";
    auto* device = dynamic_cast<MixerAudioBackend*>(&world.Get<AudioSystem>()->backend());
    if (!device) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    EXPECT_EQ(device->PlayingChannels(1), 1);
}

// Where ALSA finds no sound card (as on a build machine), opening it must say so once, in the game's
// log, and leave the terminal alone: ALSA would print a dozen lines of its own.
TEST(AudioDevice, WithoutASoundCardThereIsOneWarningAndNothingFromAlsa) {
    QuietLog quiet;
    Log::Clear();
    World world;
    InstallAudio(world);
    const std::filesystem::path captured = std::filesystem::temp_directory_path() / "ec_alsa_stderr.txt";
    // Empties the buffer first, or text written earlier would land in the captured file.
    std::fflush(stderr);
    // Keeps a copy of descriptor 2 to restore later. The redirect works on the descriptor itself,
    // because a C library writes to stderr without passing through any C++ stream.
    const int saved = dup(2);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    const bool opened = InstallAudioDevice(world, "alsa");
    // Flushed while descriptor 2 still points at the file, then restored before any check runs, so
    // that the test's own messages reach the terminal.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    if (opened) GTEST_SKIP() << "this machine has a sound card";
    size_t warnings = 0;
    // Counts the lines instead of just looking for one, because a repeated warning is a failure
    // too.
    for (const std::string& line : Log::Lines()) warnings += line.starts_with("no audio device") ? 1 : 0;
    EXPECT_EQ(warnings, 1u);
    std::ifstream in(captured);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace engine::platform
