/*
 * Plays clips on SDL_mixer channels. ChunkFor converts a clip to the device's format once and
 * keeps it; Play takes a free channel and notes in mixer_ which source it plays for. Assigned
 * plays get a Voice where the format allows, which Resample reads on the audio thread to write the
 * clip at its current pitch; other plays use the converted chunk as it is. Later calls for a
 * source walk the channels and act on those that Owns confirms. InstallAudioBackend puts the
 * opened device, or the null backend, into the world's AudioSystem.
 */
#include "engine/platform/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <alsa/asoundlib.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/DisplayLibraries.h"

namespace engine::platform {
namespace {

constexpr int kMixerChannels = 32;

// Four-point cubic through x0..x1 at t in 0..1: smooth enough that a clip played off its own rate
// neither buzzes nor dulls.
float Hermite(float xm1, float x0, float x1, float x2, float t) {
    // c1 is the slope at x0, half the distance between its neighbours, so adjoining pieces meet
    // without a kink. At t = 0 the result is x0, and at t = 1 the terms add up to x1.
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}

// ALSA prints every failed probe of a missing sound card on stderr by itself, a dozen lines for one
// fact; the one warning the game logs says it instead.
void QuietAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/, const char* /*fmt*/,
               ...) {}

}  // namespace

// The converted samples must outlive the chunk that points at them.
struct MixerAudioBackend::Chunk {
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
    // Length of the clip this was made from; ChunkFor compares it to tell whether the entry still
    // fits.
    size_t sampleCount = 0;
    std::shared_ptr<const std::vector<float>> mono;  // the clip's own samples, for resampling
    // Mix_QuickLoad_RAW does not take over the samples, so this frees only the chunk's header and
    // `bytes` frees the rest.
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// An assigned play read by the audio thread: it writes the clip, at the pitch of the moment, over the
// channel's own data (the chunk then only keeps the channel running), before the mixer applies the
// channel's volume.
struct MixerAudioBackend::Voice {
    // Shared with the Chunk, so the samples stay alive while the audio thread reads them even if
    // the cache entry is replaced.
    std::shared_ptr<const std::vector<float>> samples;
    double clipRate = 22050.0;
    double deviceRate = 44100.0;
    bool loop = false;
    int channels = 2;
    uint16_t format = AUDIO_S16SYS;
    std::atomic<float> pitch{1.0f};
    std::atomic<double> position{0.0};  // in clip samples; only the audio thread writes it
};

// Called by the mixer on its audio thread for each buffer of the channel. It carries on from the
// stored position and writes the same mono value to each output channel.
void MixerAudioBackend::Resample(int /*channel*/, void* stream, int bytes, void* data) {
    Voice& v = *static_cast<Voice*>(data);
    const std::vector<float>& s = *v.samples;
    const auto n = static_cast<ptrdiff_t>(s.size());
    const bool floats = v.format == AUDIO_F32SYS;
    const int frameBytes = (floats ? 4 : 2) * v.channels;
    const int frames = bytes / frameBytes;
    // Clip samples to move per output frame: a 22050 Hz clip on a 44100 Hz device at pitch 1.5
    // moves 0.75.
    const double step =
        v.clipRate / v.deviceRate * static_cast<double>(v.pitch.load(std::memory_order_relaxed));
    double pos = v.position.load(std::memory_order_relaxed);
    // The curve reads one sample before and two after the position. A loop wraps these, so index
    // -1 is the last sample and the seam stays smooth; otherwise anything outside the clip is
    // silence.
    auto at = [&](ptrdiff_t i) {
        if (v.loop) return s[static_cast<size_t>(((i % n) + n) % n)];
        return i >= 0 && i < n ? s[static_cast<size_t>(i)] : 0.0f;
    };
    auto* out16 = static_cast<int16_t*>(stream);
    auto* outF = static_cast<float*>(stream);
    for (int f = 0; f < frames; ++f) {
        // fmod, not one subtraction, as a high pitch on a very short clip can step past its end
        // more than once.
        if (v.loop && pos >= static_cast<double>(n)) pos = std::fmod(pos, static_cast<double>(n));
        const auto i = static_cast<ptrdiff_t>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(i));
        const float y = std::clamp(Hermite(at(i - 1), at(i), at(i + 1), at(i + 2), t), -1.0f, 1.0f);
        for (int c = 0; c < v.channels; ++c) {
            const size_t k =
                static_cast<size_t>(f) * static_cast<size_t>(v.channels) + static_cast<size_t>(c);
            if (floats)
                outF[k] = y;
            else
                out16[k] = static_cast<int16_t>(std::lround(y * 32767.0f));
        }
        pos += step;
    }
    v.position.store(pos, std::memory_order_relaxed);
}

Result<std::unique_ptr<MixerAudioBackend>> MixerAudioBackend::Open(const char* driver) {
    if (const Result<> loaded = LoadDisplayLibrary(DisplayLibrary::Sound); !loaded)
        return Fail("no audio device: " + loaded.error());
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    snd_lib_error_set_handler(&QuietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Fail(std::string("no audio device: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string error = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(std::move(error));
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    // The device may run at another rate or layout than asked for; conversion and resampling go by
    // what it reports.
    Mix_QuerySpec(&b->rate_, &b->format_, &b->channels_);
    // Sized by what the mixer really allocated, so that channel numbers index mixer_ directly.
    b->mixer_.resize(static_cast<size_t>(Mix_AllocateChannels(kMixerChannels)));
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Halting comes first: once no channel plays, the audio thread no longer reads the chunks and
    // voices about to be freed.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the clip's converted chunk, or null when the clip is empty, has no valid rate or cannot
// be converted. A failure leaves the slot empty, so the next play tries again.
Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    auto& slot = chunks_[&clip];
    // A clip replaced in the library under the same address is converted again.
    if (slot && slot->sampleCount == clip.samples.size()) return slot->chunk;
    slot.reset();
    if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(channels_),
                          rate_) < 0) {
        Log::Warning("audio: cannot convert clip '" + clip.name + "': " + SDL_GetError());
        return nullptr;
    }
    auto chunk = std::make_unique<Chunk>();
    const size_t inBytes = clip.samples.size() * sizeof(float);
    cvt.len = static_cast<int>(inBytes);
    // SDL converts in place, so the buffer needs room for the largest stage. 1000 mono floats take
    // 4000 bytes, but 8000 as 16-bit stereo at twice the rate.
    chunk->bytes.resize(inBytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::vector<float> clamped(clip.samples);
    // Clamping alone would let NaN through, so samples that are not finite become silence.
    for (float& s : clamped) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    std::memcpy(chunk->bytes.data(), clamped.data(), inBytes);
    cvt.buf = chunk->bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("audio: cannot convert clip '" + clip.name + "': " + SDL_GetError());
        return nullptr;
    }
    // len_cvt holds the length only after a conversion has run; without one the input length
    // stands.
    const auto outBytes = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    chunk->chunk = Mix_QuickLoad_RAW(chunk->bytes.data(), outBytes);
    chunk->sampleCount = clip.samples.size();
    chunk->mono = std::make_shared<const std::vector<float>>(std::move(clamped));
    slot = std::move(chunk);
    return slot->chunk;
}

// A channel's record stays after its sound ends, so the source id alone proves nothing: the
// channel must also be playing, and playing the recorded chunk.
bool MixerAudioBackend::Owns(int channel, uint32_t source) const {
    const Channel& c = mixer_[static_cast<size_t>(channel)];
    return c.source == source && Mix_Playing(channel) && Mix_GetChunk(channel) == c.chunk;
}

// Muting leaves the stored volume alone, so unmuting brings it back. A product of 0.25 becomes 32
// of the mixer's 128 steps.
void MixerAudioBackend::Apply(int channel) {
    const Channel& c = mixer_[static_cast<size_t>(channel)];
    const float v = muted_.contains(c.source) ? 0.0f : ClampVolume(c.volume) * listener_;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

// Needs ChunkFor to have run for this clip. Null means that the caller plays the converted chunk
// without pitch control.
std::unique_ptr<MixerAudioBackend::Voice> MixerAudioBackend::MakeVoice(const AudioClip& clip, bool loop,
                                                                       float pitch) {
    auto slot = chunks_.find(&clip);
    if (slot == chunks_.end() || !slot->second || !slot->second->mono || slot->second->mono->empty())
        return nullptr;
    if (format_ != AUDIO_S16SYS && format_ != AUDIO_F32SYS) return nullptr;  // plays at its own pitch
    auto voice = std::make_unique<Voice>();
    voice->samples = slot->second->mono;
    voice->clipRate = clip.sampleRate;
    voice->deviceRate = rate_ > 0 ? rate_ : 44100;
    voice->loop = loop;
    voice->channels = std::max(channels_, 1);
    voice->format = format_;
    voice->pitch.store(pitch);
    return voice;
}

void MixerAudioBackend::Expire(int channel) {
    // A voice that does not loop keeps its channel running: end the channel where the clip ends.
    const Voice* v = mixer_[static_cast<size_t>(channel)].voice.get();
    if (!v || v->loop) return;
    const double left = static_cast<double>(v->samples->size()) - v->position.load();
    // With 11025 samples left of a 22050 Hz clip at pitch 2 this is 0.25 s, so the channel ends
    // after 270 ms; the extra 20 ms keep the tail from being cut.
    const double seconds = std::max(0.0, left) / (v->clipRate * static_cast<double>(v->pitch.load()));
    Mix_ExpireChannel(channel, static_cast<int>(seconds * 1000.0) + 20);
}

void MixerAudioBackend::Play(const SourceHandle& source, const AudioClip& clip, float volume, bool loop,
                             bool oneShot) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // A new assigned play replaces the source's previous one; its one-shots ring on and may
    // overlap.
    if (!oneShot) {
        for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) {
            if (Owns(ch, source.id) && mixer_[static_cast<size_t>(ch)].assigned) Mix_HaltChannel(ch);
        }
    }
    // Volume first, so the first samples already play at the right level.
    const int ch = Mix_GroupAvailable(-1);
    if (ch < 0) return;  // every channel busy: the sound is dropped, as on a device
    // Effects end with the play they were set on; clear any left over before this channel's voice goes.
    Mix_UnregisterAllEffects(ch);
    auto pitch = pitch_.find(source.id);
    std::unique_ptr<Voice> voice =
        oneShot ? nullptr : MakeVoice(clip, loop, pitch != pitch_.end() ? pitch->second : 1.0f);
    Channel& c = mixer_[static_cast<size_t>(ch)];
    c = {source.id, volume, !oneShot, chunk, std::move(voice)};
    Apply(ch);
    if (c.voice) {
        Mix_RegisterEffect(ch, &MixerAudioBackend::Resample, nullptr, c.voice.get());
        // Looped without end because the chunk's length no longer matters: at pitch 0.5 the clip
        // lasts twice as long. Expire ends the channel for clips that do not loop.
        Mix_PlayChannel(ch, chunk, -1);
        Expire(ch);
        return;
    }
    Mix_PlayChannel(ch, chunk, loop && !oneShot ? -1 : 0);
}

// Ends the source's one-shots as well as its assigned play.
void MixerAudioBackend::Stop(const SourceHandle& source) {
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) {
        if (Owns(ch, source.id)) Mix_HaltChannel(ch);
    }
}

void MixerAudioBackend::SetMute(const SourceHandle& source, bool muted) {
    // Remembered by source even when nothing plays, so a sound started later begins muted.
    muted ? (void)muted_.insert(source.id) : (void)muted_.erase(source.id);
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) {
        if (Owns(ch, source.id)) Apply(ch);
    }
}

void MixerAudioBackend::SetVolume(const SourceHandle& source, float volume) {
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) {
        if (!Owns(ch, source.id)) continue;
        mixer_[static_cast<size_t>(ch)].volume = volume;
        Apply(ch);
    }
}

void MixerAudioBackend::SetPitch(const SourceHandle& source, float pitch) {
    // Kept for the source's next assigned play; one-shots have no voice and stay at their own
    // pitch.
    pitch_[source.id] = pitch;
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) {
        Channel& c = mixer_[static_cast<size_t>(ch)];
        if (!c.voice || !Owns(ch, source.id)) continue;
        c.voice->pitch.store(pitch);
        // A new pitch changes how long the rest of the clip takes, so the end is worked out again.
        Expire(ch);
    }
}

// Clip samples per second of the assigned play, such as 33075 for a 22050 Hz clip at pitch 1.5; 0
// when no voice is playing.
double MixerAudioBackend::PlaybackRate(uint32_t source) const {
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) {
        const Channel& c = mixer_[static_cast<size_t>(ch)];
        if (c.voice && c.assigned && Owns(ch, source))
            return c.voice->clipRate * static_cast<double>(c.voice->pitch.load());
    }
    return 0.0;
}

void MixerAudioBackend::SetListenerVolume(float volume) {
    listener_ = ClampVolume(volume);
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) Apply(ch);
}

// Forgets the source's settings only; it does not halt a channel.
void MixerAudioBackend::Release(const SourceHandle& source) {
    muted_.erase(source.id);
    pitch_.erase(source.id);
}

int MixerAudioBackend::PlayingChannels(uint32_t source) const {
    int n = 0;
    for (int ch = 0; ch < static_cast<int>(mixer_.size()); ++ch) n += Owns(ch, source) ? 1 : 0;
    return n;
}

int MixerAudioBackend::ChannelVolume(int channel) {
    // A volume of -1 asks the mixer for the current value without changing it.
    return Mix_Volume(channel, -1);
}

bool InstallAudioDevice(World& world, const char* driver) {
    return InstallAudioBackend(world, MixerAudioBackend::Open(driver));
}

// The world has an AudioSystem with a backend afterwards in either case; the result tells whether
// it is a real device.
bool InstallAudioBackend(World& world, Result<std::unique_ptr<MixerAudioBackend>> device) {
    AudioSystem* audio = world.Get<AudioSystem>();
    if (!audio) audio = &world.AddSubsystem<AudioSystem>();
    if (!device) {
        Log::Warning(device.error() + "; playing without sound");
        audio->SetBackend(std::make_unique<NullAudioBackend>());
        return false;
    }
    audio->SetBackend(std::move(device).value());
    // The first scene may have started its music or ambience before the device opened.
    for (AudioSource* source : world.FindComponents<AudioSource>()) source->ResendToBackend();
    return true;
}

}  // namespace engine::platform
