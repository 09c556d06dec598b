/*
 * Stores generated clips in a temporary folder and loads them back, both untouched and after their
 * bytes have been changed on disk. Load has three outcomes which the tests keep apart: a clip,
 * success without a clip, and an error.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/ClipFile.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ClipFileTest : public ::testing::Test {
protected:
    // The process id in the name keeps test runs going on at the same time apart. The folder is
    // removed, not created, so Store has to make it.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ec_clips_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<char> Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Put(const fs::path& file, const std::vector<char>& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before the next Load.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path dir;
};

TEST_F(ClipFileTest, AKeptClipReadsBackSampleForSample) {
    const ClipFile files(dir);
    const AudioClip made = synth::Noise("hiss", 1.5f, 9);
    ASSERT_TRUE(files.Store(made));
    Result<std::optional<AudioClip>> read = files.Load("hiss");
    // Two checks in one: the load did not fail, and it found a clip.
    ASSERT_TRUE(read && *read);
    EXPECT_EQ((*read)->name, "hiss");
    EXPECT_EQ((*read)->sampleRate, made.sampleRate);
    EXPECT_EQ((*read)->samples, made.samples);
    Result<std::optional<AudioClip>> other = files.Load("hum");
    ASSERT_TRUE(other);
    // A clip never stored is not an error: the result succeeds and holds nothing.
    EXPECT_FALSE(*other);
}

TEST_F(ClipFileTest, ADamagedFileIsRefusedAndOneOfAnotherFormatPassedOver) {
    const ClipFile files(dir);
    ASSERT_TRUE(files.Store(synth::Tone("hum", 220.0f, 1.2f)));
    const fs::path file = files.FileFor("hum");
    const std::vector<char> good = Bytes(file);
    struct Case {
        const char* what;
        std::vector<char> bytes;
        bool damaged;
    };
    std::vector<char> altered = good, cut(good.begin(), good.end() - 100), format = good;
    // One flipped bit in the middle must be enough to have the file refused.
    altered[good.size() / 2] ^= 0x10;
    // A change at byte 8 makes the file count as another format, which is passed over like a
    // missing clip instead of reported as damage.
    format[8] ^= 0x7f;
    for (const Case& c : {Case{"altered", altered, true}, Case{"cut short", cut, true},
                          Case{"another format", format, false}}) {
        Put(file, c.bytes);
        Result<std::optional<AudioClip>> read = files.Load("hum");
        EXPECT_EQ(!read, c.damaged) << c.what;
        if (!read) {
            EXPECT_NE(read.error().find(file.string()), std::string::npos) << read.error();
        } else {
            EXPECT_FALSE(*read) << c.what;
        }
    }
    // A folder that cannot be made: a failure, and nothing else happens.
    std::ofstream(dir / "blocker") << "x";
    // A plain file already stands at the path where the folder should go, so Store cannot make it.
    EXPECT_FALSE(ClipFile(dir / "blocker").Store(synth::Tone("hum", 220.0f, 1.2f)));
}

}  // namespace
}  // namespace engine
