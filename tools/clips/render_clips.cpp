// Renders the stock clips to OUTDIR as NAME.wav (16-bit mono) and NAME.png (the waveform over a
// spectrogram), prints each clip's length, peak, loudness and loop seam, and writes engine_revs.wav: the
// engine loop swept from idle to high revs and back, as a source pitching it would play it.
//
//     build/dev/tools/clips/render_clips /tmp/clips [NAME...]
//     build/dev/tools/clips/render_clips /tmp/clips --raw FILE   (SDL's disk driver output: 44.1 kHz
//                                                                16-bit stereo, e.g. a recorded play)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;

// Writes a 44-byte header and the samples. Numbers go out in the machine's own byte order, which
// has to be little-endian for a valid file. If the file cannot be opened, the writes do nothing
// and the result is false.
bool WriteWav(const fs::path& path, const std::vector<float>& samples, int rate) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the data
    // header, then the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, followed by bytes per sample frame and bits per sample: one channel of 2
    // bytes.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    // Clamped before the conversion, because a value beyond 16 bits would wrap round to the
    // opposite sign.
    for (float s : samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return static_cast<bool>(f);
}

// In-place radix-2 transform, not scaled by the length. The size must be a power of two.
void Fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        // Counts j upwards with its bits reversed, carrying from the top bit down: for n = 8 it
        // runs 4, 2, 6, 1 and so on. Swapping just when i < j keeps a pair from being swapped
        // back.
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins transforms of half the length into whole ones, doubling until the full size; w turns
    // by one step for each k.
    for (size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2.0f * 3.14159265f / static_cast<float>(len);
        const std::complex<float> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> w(1.0f);
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Dark blue through orange to white, by level 0..1.
void Heat(float x, uint8_t* rgb) {
    x = std::clamp(x, 0.0f, 1.0f);
    // Red starts at level 0.15 and is full at 0.65, green starts at 0.5, and blue climbs up to 0.5
    // and falls after it.
    rgb[0] = static_cast<uint8_t>(255.0f * std::clamp(x * 2.0f - 0.3f, 0.0f, 1.0f));
    rgb[1] = static_cast<uint8_t>(255.0f * std::clamp(x * 2.0f - 1.0f, 0.0f, 1.0f));
    rgb[2] =
        static_cast<uint8_t>(255.0f * std::clamp(0.35f + x - 2.0f * std::max(0.0f, x - 0.5f), 0.0f, 1.0f));
}

// The waveform (120 rows) over a spectrogram (256 rows, 40 Hz at the bottom to half the rate at the top,
// on a log scale as the ear hears it; faint lines every octave from 55 Hz).
bool WritePicture(const fs::path& path, const std::vector<float>& s, int rate) {
    // kFft has to stay a power of two for Fft().
    constexpr int kFft = 2048, kWaveRows = 120, kSpecRows = 256;
    const float lowest = 40.0f, highest = static_cast<float>(rate) * 0.5f;
    // About one column for 64 samples, within limits: 44100 samples give 689 columns.
    const int width = std::clamp(static_cast<int>(s.size() / 64), 200, 1600);
    const int height = kWaveRows + kSpecRows;
    std::vector<uint8_t> img(static_cast<size_t>(width * height * 3), 16);
    const double perColumn = static_cast<double>(s.size()) / width;
    for (int x = 0; x < width; ++x) {
        // Takes at least one sample per column. A clip of 100 samples is drawn 200 columns wide,
        // which is half a sample each.
        const auto from = static_cast<size_t>(x * perColumn),
                   to = std::max(from + 1, static_cast<size_t>((x + 1) * perColumn));
        // Starting at 0 joins each column to the centre line, even where the samples lie on one
        // side of it.
        float lo = 0, hi = 0;
        for (size_t i = from; i < std::min(to, s.size()); ++i)
            lo = std::min(lo, s[i]), hi = std::max(hi, s[i]);
        for (int y = 0; y < kWaveRows; ++y) {
            // The value at the middle of the row. The top row stands for 0.992 and the next for
            // 0.975, so the clipping lines are one row each.
            const float v = 1.0f - 2.0f * (static_cast<float>(y) + 0.5f) / kWaveRows;
            uint8_t* p = &img[static_cast<size_t>((y * width + x) * 3)];
            if (v >= lo && v <= hi) p[0] = 120, p[1] = 220, p[2] = 140;
            if (std::abs(v) > 0.98f) p[0] = 200, p[1] = 60, p[2] = 60;  // the clipping line
        }
        std::vector<std::complex<float>> frame(kFft);
        // Signed, because the window around the first columns reaches back before the clip; places
        // outside it count as silence.
        const auto centre = static_cast<ptrdiff_t>((x + 0.5) * perColumn);
        for (int i = 0; i < kFft; ++i) {
            const ptrdiff_t k = centre - kFft / 2 + i;
            // A Hann window fades the ends of the frame, so that cutting it out of the clip does
            // not smear each tone over the picture.
            const float hann = 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * static_cast<float>(i) / kFft);
            frame[static_cast<size_t>(i)] =
                k >= 0 && k < static_cast<ptrdiff_t>(s.size()) ? s[static_cast<size_t>(k)] * hann : 0.0f;
        }
        Fft(frame);
        for (int y = 0; y < kSpecRows; ++y) {
            const float up = static_cast<float>(kSpecRows - 1 - y) / (kSpecRows - 1);
            const float hz = lowest * std::pow(highest / lowest, up);
            // At 44.1 kHz, 440 Hz falls in bin 20. The top row lies at half the rate, one past the
            // last bin used, hence the limit.
            const auto bin =
                std::min<size_t>(kFft / 2 - 1, static_cast<size_t>(hz / static_cast<float>(rate) * kFft));
            // The window halves the sum and a real tone shares it between two mirrored bins, so a
            // full-scale sine reaches kFft / 4 and reads 0 dB. The small addend keeps silence at
            // -120 dB instead of minus infinity.
            const float db = 20.0f * std::log10(std::abs(frame[bin]) / (kFft / 4) + 1e-6f);
            uint8_t* p = &img[static_cast<size_t>(((kWaveRows + y) * width + x) * 3)];
            // Maps -80 to 0 dB onto levels 0 to 1.
            Heat((db + 80.0f) / 80.0f, p);
            // The frequency one row further down. An octave line goes where the octave number
            // changes between the two, dotted by drawing one column in four.
            const float below = lowest * std::pow(highest / lowest, up - 1.0f / (kSpecRows - 1));
            if (std::floor(std::log2(hz / 55.0f)) != std::floor(std::log2(below / 55.0f)) && x % 4 == 0)
                p[0] = p[1] = p[2] = 90;
        }
    }
    return stbi_write_png(path.string().c_str(), width, height, 3, img.data(), width * 3) != 0;
}

// The floor of 1e-6 makes silence read -120 dB.
float Db(float v) {
    return 20.0f * std::log10(std::max(v, 1e-6f));
}

void Report(const std::string& name, const AudioClip& c, double ms) {
    float peak = 0, sum = 0, dc = 0;
    for (float s : c.samples) peak = std::max(peak, std::abs(s)), sum += s * s, dc += s;
    // At least 1, so an empty clip does not divide by zero.
    const auto n = static_cast<float>(std::max<size_t>(c.samples.size(), 1));
    // A loop's seam: the jump from its last sample to its first, against the largest step inside the
    // clip. At most 1 is seamless; above 1 clicks at every turn.
    float largest = 0;
    for (size_t i = 1; i < c.samples.size(); ++i)
        largest = std::max(largest, std::abs(c.samples[i] - c.samples[i - 1]));
    // largest stays 0 for an empty or constant clip. The test avoids the division and also keeps
    // back() and front() from being called on an empty clip.
    const float seam = largest > 0 ? std::abs(c.samples.back() - c.samples.front()) / largest : 0.0f;
    std::printf("%-12s %6.2f s  peak %6.1f dB  rms %6.1f dB  dc %+.4f  seam %.2f  made in %6.1f ms\n",
                name.c_str(), c.length(), Db(peak), Db(std::sqrt(sum / n)), dc / n, seam, ms);
}

// The engine loop as a pitched source plays it: revs from idle up and back down over six seconds.
std::vector<float> EngineSweep(const AudioClip& engine) {
    std::vector<float> out(static_cast<size_t>(6 * engine.sampleRate));
    double pos = 0;
    const auto n = static_cast<double>(engine.samples.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out.size());
        // Pitch goes from 0.8 up to 2.6 halfway through and back to 0.8, while the volume below
        // goes from half to full and back.
        const double pitch = 0.8 + 1.8 * std::sin(3.14159265 * x);
        // Wraps round the loop and takes the sample at or before the position, without blending.
        // The clip must not be empty.
        const auto k = static_cast<size_t>(std::fmod(pos, n));
        out[i] = engine.samples[k] * static_cast<float>(0.5 + 0.5 * std::sin(3.14159265 * x));
        // Adding up the pitch, rather than multiplying it by the time, keeps the position
        // continuous while the pitch changes.
        pos += pitch;
    }
    return out;
}

}  // namespace

// A recording of the game's output, as SDL's disk audio driver writes it, made mono.
int RenderRaw(const fs::path& out, const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Less than one stereo frame of two 16-bit samples. A file that could not be opened also ends
    // up here, as it reads as empty.
    if (bytes.size() < 4) {
        std::fprintf(stderr, "render_clips: cannot read %s\n", raw.string().c_str());
        return 1;
    }
    AudioClip clip;
    clip.sampleRate = 44100;
    // Bytes after the last whole frame are dropped.
    clip.samples.resize(bytes.size() / 4);
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        int16_t l = 0, r = 0;
        // Copied out, since the byte buffer need not be aligned for 16-bit reads.
        std::memcpy(&l, &bytes[i * 4], 2);
        std::memcpy(&r, &bytes[i * 4 + 2], 2);
        // The mean of both channels scaled by 32767: 2 x 32767 = 65534.
        clip.samples[i] = (static_cast<float>(l) + static_cast<float>(r)) / 65534.0f;
    }
    const std::string name = raw.stem().string();
    Report(name, clip, 0.0);
    const bool ok = WriteWav(out / (name + ".wav"), clip.samples, clip.sampleRate) &&
                    WritePicture(out / (name + ".png"), clip.samples, clip.sampleRate);
    return ok ? 0 : 1;
}

// Returns 2 for wrong usage, 1 if a clip was missing or could not be written, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_clips OUTDIR [NAME...] | OUTDIR --raw FILE\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    // Reports through ec instead of throwing; a folder that could not be made shows up when the
    // first file is written.
    fs::create_directories(out, ec);
    if (argc == 4 && std::string(argv[2]) == "--raw") return RenderRaw(out, argv[3]);
    engine::ClipLibrary library;
    engine::synth::AddStockClips(library);
    // Empty when only the folder was given, which selects the whole library.
    std::vector<std::string> names(argv + 2, argv + argc);
    if (names.empty()) names = library.Names();
    int failed = 0;
    for (const std::string& name : names) {
        const auto start = std::chrono::steady_clock::now();
        const AudioClip* clip = library.Find(name);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!clip) {
            std::fprintf(stderr, "render_clips: no clip named '%s'\n", name.c_str());
            // A wrong name is counted and the remaining clips are still rendered.
            ++failed;
            continue;
        }
        Report(name, *clip, ms);
        if (!WriteWav(out / (name + ".wav"), clip->samples, clip->sampleRate) ||
            !WritePicture(out / (name + ".png"), clip->samples, clip->sampleRate)) {
            std::fprintf(stderr, "render_clips: cannot write %s\n", (out / name).string().c_str());
            ++failed;
        }
        if (name == "engine") {
            const std::vector<float> sweep = EngineSweep(*clip);
            WriteWav(out / "engine_revs.wav", sweep, clip->sampleRate);
            WritePicture(out / "engine_revs.png", sweep, clip->sampleRate);
        }
    }
    return failed ? 1 : 0;
}
