/*
 * Covers the building blocks of a cache on disk: hashing, sealed binary records and whole-file
 * writes. A Writer collects values and seals them into bytes, and a Reader opens those bytes if
 * the seal matches and hands the values back in the order they were put. WriteWhole and MappedFile
 * are then run against a temporary folder named after the process, so that parallel runs do not
 * meet.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/CacheFile.h"

namespace engine::cache {
namespace {

namespace fs = std::filesystem;

TEST(CacheFileHash, TheSameBytesHashAlikeInWhateverPiecesTheyCome) {
    std::string text;
    // Neighbouring letters always differ, as in a, h, o, v, c, so the copy rotated by one byte
    // further down really is another text.
    for (int i = 0; i < 1000; ++i) text += static_cast<char>('a' + (i * 7) % 26);
    const uint64_t whole = Hash(text);
    // The sizes lie below, at and above 8, and 999 leaves a last piece of one byte, so pieces that
    // do not fill a word are covered as well.
    for (size_t piece : {1u, 3u, 7u, 8u, 9u, 64u, 999u}) {
        Hasher h;
        for (size_t at = 0; at < text.size(); at += piece)
            h.Add(text.data() + at, std::min(piece, text.size() - at));
        EXPECT_EQ(h.Finish(), whole) << "pieces of " << piece;
    }
    // One byte changed, moved, or a zero byte added at the end each give another hash.
    std::string changed = text;
    changed[500] ^= 1;
    EXPECT_NE(Hash(changed), whole);
    EXPECT_NE(Hash(text.substr(1) + text[0]), whole);
    EXPECT_NE(Hash(text + '\0'), whole);
    EXPECT_NE(Hash(""), Hash(std::string(1, '\0')));

    const fs::path file = fs::temp_directory_path() / ("ec_hash_" + std::to_string(::getpid()));
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // HashOfFile reads it.
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(HashOfFile(file), whole);
    fs::remove(file);
    EXPECT_FALSE(HashOfFile(file));
}

TEST(CacheFileRecord, ARecordReadsBackAndRefusesToBeReadPastItsEnd) {
    Writer w;
    w.Put(uint32_t{7});
    w.PutString("seven");
    w.Align(16);
    w.Put(2.5f);
    const std::vector<unsigned char> bytes = w.Seal();
    std::optional<Reader> r = Reader::Open(bytes.data(), bytes.size());
    ASSERT_TRUE(r);
    uint32_t n = 0;
    std::string s;
    float f = 0;
    // The reads repeat the order of the puts, including the same Align(16), because the reader has
    // to skip the padding the writer added before the float.
    ASSERT_TRUE(r->Get(n) && r->GetString(s) && r->Align(16) && r->Get(f));
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(s, "seven");
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(r->done());
    EXPECT_FALSE(r->Get(n));
    EXPECT_EQ(r->GetBytes(1), nullptr);
    // Cut short or altered, the seal no longer matches.
    EXPECT_FALSE(Reader::Open(bytes.data(), bytes.size() - 1));
    std::vector<unsigned char> altered = bytes;
    altered[5] ^= 1;
    EXPECT_FALSE(Reader::Open(altered.data(), altered.size()));
    // A string longer than what is left is refused, not read past the end.
    Writer lying;
    lying.Put(uint32_t{1000});
    const std::vector<unsigned char> short_ = lying.Seal();
    // The seal is genuine, so Open succeeds and the refusal has to come from GetString, which
    // finds a length of 1000 with no characters behind it.
    std::optional<Reader> l = Reader::Open(short_.data(), short_.size());
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->GetString(s));
}

TEST(CacheFileWrite, AFileIsWrittenWholeInAFolderMadeForItOrNotAtAll) {
    const fs::path dir = fs::temp_directory_path() / ("ec_write_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "a" / "b.bin";
    ASSERT_TRUE(WriteWhole(file, {1, 2, 3}));
    // The second write is shorter than the first, so a byte left over from the old content would
    // show in the mapped size.
    ASSERT_TRUE(WriteWhole(file, {4, 5}));
    Result<std::optional<MappedFile>> mapped = MappedFile::Open(file);
    ASSERT_TRUE(mapped && *mapped);
    EXPECT_EQ(std::vector<unsigned char>((*mapped)->data(), (*mapped)->data() + (*mapped)->size()),
              (std::vector<unsigned char>{4, 5}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "a"), fs::directory_iterator()), 1);  // no part left
    Result<std::optional<MappedFile>> none = MappedFile::Open(dir / "none.bin");
    // An absent file is no error: the Result succeeds and holds an empty optional, which keeps it
    // apart from a file that could not be opened.
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);

    // Under a file, where no folder can be made: a failure that names the place.
    const Result<> refused = WriteWhole(file / "c.bin", {1});
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find(file.string()), std::string::npos) << refused.error();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine::cache
