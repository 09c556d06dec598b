#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/MixerAudioBackend.h"

namespace engine::platform {
namespace {

TEST(AudioDevice, WithNoDeviceTheNullBackendIsUsedAndPlayingGoesOn) {
    QuietLog quiet;
    Log::Clear();
    World world;
    InstallAudio(world);
    EXPECT_FALSE(InstallAudioDevice(world, "no-such-driver"));
    EXPECT_TRUE(Log::ContainsPrefix("no audio device"));
    AudioBackend& backend = world.Get<AudioSystem>()->backend();
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&backend), nullptr);
    const AudioClip* click = world.Get<ClipLibrary>()->Find("click");
    ASSERT_NE(click, nullptr);
    backend.Play({1, "/Speaker"}, *click, 1.0f, false, true);
    world.Frame(1.0f / 60.0f);
}

// SDL's dummy driver is a real device that plays into nothing, so the mixer's channels can be watched.
TEST(AudioDevice, OneShotsOverlapAndMuteAndListenerVolumeReachPlayingChannelsAtOnce) {
    Result<std::unique_ptr<MixerAudioBackend>> opened = MixerAudioBackend::Open("dummy");
    if (!opened) GTEST_SKIP() << "SDL's dummy audio driver did not open: " << opened.error();
    const std::unique_ptr<MixerAudioBackend> device = std::move(opened).value();
    AudioClip clip{"long", 22050, std::vector<float>(22050 * 5, 0.25f)};
    const SourceHandle speaker{7, "/Speaker"};
    device->Play(speaker, clip, 1.0f, false, true);
    device->Play(speaker, clip, 1.0f, false, true);
    device->Play(speaker, clip, 0.5f, true, false);
    EXPECT_EQ(device->PlayingChannels(7), 3);
    device->Play(speaker, clip, 0.5f, true, false);  // an assigned play replaces the previous one
    EXPECT_EQ(device->PlayingChannels(7), 3);

    device->SetListenerVolume(0.5f);
    std::vector<int> volumes;
    for (int ch = 0; ch < 3; ++ch) volumes.push_back(MixerAudioBackend::ChannelVolume(ch));
    EXPECT_EQ(volumes, (std::vector<int>{64, 64, 32}));  // the replaced play's channel was reused
    device->SetMute(speaker, true);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(MixerAudioBackend::ChannelVolume(ch), 0);
    device->SetMute(speaker, false);
    EXPECT_EQ(MixerAudioBackend::ChannelVolume(0), 64);
    device->Stop(speaker);
    EXPECT_EQ(device->PlayingChannels(7), 0);
}

}  // namespace
}  // namespace engine::platform
