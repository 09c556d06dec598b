#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include "engine/audio/ClipFile.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SynthRecipes.h"

namespace engine::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Ramps at both ends of a note keep the speaker from clicking.
constexpr float kEdgeSeconds = 0.005f;

size_t SampleCount(float seconds) {
    return static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate);
}

float Edge(size_t i, size_t n) {
    const float edge = kEdgeSeconds * kSampleRate;
    const float fromStart = static_cast<float>(i) / edge;
    const float toEnd = static_cast<float>(n - i) / edge;
    return std::min({1.0f, fromStart, toEnd});
}

AudioClip Empty(std::string name, size_t n) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.samples.assign(n, 0.0f);
    return clip;
}

}  // namespace

AudioClip Click(std::string name, float seconds) {
    AudioClip clip = Empty(std::move(name), SampleCount(seconds));
    uint32_t state = 12345u;
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        const float decay = std::exp(-t * 90.0f);
        clip.samples[i] = decay * (0.6f * std::sin(kTwoPi * 2200.0f * t) + 0.2f * noise);
    }
    return clip;
}

AudioClip Tone(std::string name, float frequency, float seconds, float amplitude) {
    AudioClip clip = Empty(std::move(name), SampleCount(seconds));
    const size_t n = clip.samples.size();
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        clip.samples[i] = amplitude * Edge(i, n) * std::sin(kTwoPi * frequency * t);
    }
    return clip;
}

AudioClip Jingle(std::string name, const std::vector<std::vector<float>>& chords, float noteSeconds,
                 float amplitude) {
    const size_t perNote = SampleCount(noteSeconds);
    AudioClip clip = Empty(std::move(name), perNote * chords.size());
    for (size_t c = 0; c < chords.size(); ++c) {
        const auto& chord = chords[c];
        if (chord.empty()) continue;
        const float share = amplitude / static_cast<float>(chord.size());
        for (size_t i = 0; i < perNote; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            // A gentle decay gives each chord a plucked shape instead of an organ drone.
            const float env = Edge(i, perNote) * std::exp(-t * 3.0f);
            float v = 0.0f;
            for (float f : chord) v += std::sin(kTwoPi * f * t);
            clip.samples[c * perNote + i] = share * env * v;
        }
    }
    return clip;
}

AudioClip Noise(std::string name, float seconds, uint32_t seed, float amplitude) {
    AudioClip clip = Empty(std::move(name), SampleCount(seconds));
    const size_t n = clip.samples.size();
    uint32_t state = seed ? seed : 1u;
    for (size_t i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        clip.samples[i] = amplitude * Edge(i, n) * fade * white;
    }
    return clip;
}

namespace {

// Stock clips are the same in every world, and some (the city's ambience, the music) take long enough to
// make that a scene load would wait for them: each is made once per process and shared. Each has its
// own once-flag, so the thread that prepares them and a world that needs another one now never wait on
// each other.
struct StockEntry {
    std::once_flag once;
    std::shared_ptr<const AudioClip> clip;
};

// Clips shorter than this are made faster than their file is read.
constexpr size_t kKeptFromSamples = kSampleRate;

std::mutex& StockMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& KeptDir() {
    static std::filesystem::path dir;
    return dir;
}

// The clip an earlier process of this build kept, else made now (and kept). The log is not written
// from here, as this runs on the preparing thread too: a file that cannot be used or written means only
// that the clip is made.
AudioClip KeptOrMade(const std::string& name, const std::function<AudioClip()>& make) {
    std::filesystem::path dir;
    {
        const std::lock_guard lock(StockMutex());
        dir = KeptDir();
    }
    if (!dir.empty()) {
        Result<std::optional<AudioClip>> kept = ClipFile(dir).Load(name);
        if (kept && *kept) return std::move(**kept);
    }
    AudioClip c = make();
    c.name = name;
    if (!dir.empty() && c.samples.size() >= kKeptFromSamples) static_cast<void>(ClipFile(dir).Store(c));
    return c;
}

std::shared_ptr<const AudioClip> Stock(const std::string& name, const std::function<AudioClip()>& make) {
    static std::map<std::string, StockEntry> made;  // a node map: entries stay where they are
    StockEntry* entry = nullptr;
    {
        const std::lock_guard lock(StockMutex());
        entry = &made[name];
    }
    std::call_once(entry->once,
                   [&] { entry->clip = std::make_shared<const AudioClip>(KeptOrMade(name, make)); });
    return entry->clip;
}

// The longest to make and the first a day or the menu plays come first, for PrepareStockClips.
template <class F>
void ForEachStockRecipe(F&& f) {
    using Recipe = AudioClip (*)();
    const std::pair<const char*, Recipe> stock[] = {
        {"city", recipe::CityAmbience},    {"engine", recipe::EngineLoop},
        {"skid", recipe::SkidLoop},        {kMenuTheme, recipe::MenuTheme},
        {"jingle_win", recipe::WinJingle}, {"jingle_lose", recipe::LoseJingle},
        {"click", recipe::ButtonClick},    {"select", recipe::Select},
        {"beep", recipe::TimerBeep},       {"horn", recipe::CarHorn},
        {"seatbelt", recipe::SeatBelt},    {"lights", recipe::LightSwitch},
        {"parking", recipe::ParkingChime}, {"coin_up", recipe::CoinUp},
        {"coin_down", recipe::CoinDown},   {"purchase", recipe::Purchase},
    };
    for (const auto& [name, make] : stock) f(std::string(name), std::function<AudioClip()>(make));
    for (int i = 1; i <= kFootstepVariants; ++i)
        f("step" + std::to_string(i), std::function<AudioClip()>([i] { return recipe::Footstep(i); }));
    f(std::string("noise"), std::function<AudioClip()>([] { return Noise("noise", 0.3f); }));
}

}  // namespace

void KeepStockClipsIn(std::filesystem::path dir) {
    const std::lock_guard lock(StockMutex());
    KeptDir() = std::move(dir);
}

void AddStockClips(ClipLibrary& library) {
    ForEachStockRecipe([&](std::string name, std::function<AudioClip()> make) {
        library.AddShared(name, [name, make = std::move(make)] { return Stock(name, make); });
    });
}

std::jthread PrepareStockClips(bool menu) {
    return std::jthread([menu](const std::stop_token& stop) {
        ForEachStockRecipe([&](const std::string& name, const std::function<AudioClip()>& make) {
            if (!menu && name == kMenuTheme) return;
            if (!stop.stop_requested()) Stock(name, make);
        });
    });
}

}  // namespace engine::synth
