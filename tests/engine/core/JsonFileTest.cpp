/*
 * Checks the reading of JSON from text and from files, and above all the error messages. ParseJson
 * is held against the JSON library for good text and against expected message beginnings for bad
 * text, which name the file, the path inside the document and the place. ReadJsonFile is then
 * given paths that are not ordinary JSON files, set up in a temporary folder, and one that is.
 */
#include "engine/core/JsonFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Builds arrays inside each other around the inner text: depth 3 with the default gives [[[1]]].
std::string Nested(size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JsonFile, GoodTextReadsAsTheLibraryReadsIt) {
    const std::string text = R"({"objects": [{"name": "A\u00e9/~", "position": [1, -2.5, 3e2]},
        {"": null, "big": 18446744073709551615, "neg": -9223372036854775808, "twice": 1, "twice": 2}],
        "deep": )" + Nested(kMaxJsonDepth - 1) +
                             "}";
    // The enclosing object counts as one level, so the array nested to one less than the limit
    // brings the text exactly to the depth still allowed.
    const Result<Json> read = ParseJson(text, "good.json");
    ASSERT_TRUE(read) << read.error();
    // Comparing with the library's own result settles such matters as the repeated key and the
    // largest integers without writing down the answer here.
    EXPECT_EQ(*read, Json::parse(text));
}

TEST(JsonFile, EveryProblemIsOneMessageNamingTheFileThePathAndThePlace) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Paths are written as JSON Pointers, so the key a~/b appears as a~0~1b, and long ones are cut
    // off with dots. Lines and columns count from 1 and point at the start of the number. With
    // 200000 brackets the report is at column 257, the first bracket past the limit, so reading
    // stops there and does not go on to the end.
    const Case cases[] = {
        {R"({"a": [1, 1e400]})", "'t.json': /a/1: number 1e400 is out of range (line 1, column 11)"},
        {"{\n  \"a\": -1e400}", "'t.json': /a: number -1e400 is out of range (line 2, column 8)"},
        {R"({"a": {"b": [1,,2]}})", "'t.json': /a/b/1: bad JSON syntax: "},
        {R"({"a": 1,})", "'t.json': /: bad JSON syntax: "},
        {R"({"a~/b": "x)", "'t.json': /a~0~1b: bad JSON syntax: "},
        {"", "'t.json': /: bad JSON syntax: "},
        {Nested(200000),
         "'t.json': /0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/...: "
         "arrays and objects nest deeper than 256 levels (line 1, column 257)"},
        {R"({"objects": [{"tag": )" + Nested(300) + "}]}",
         "'t.json': /objects/0/tag/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/...: "
         "arrays and objects nest deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        const Result<Json> read = ParseJson(c.text, "t.json");
        ASSERT_FALSE(read) << c.text.substr(0, 60);
        EXPECT_EQ(read.error().find('\n'), std::string::npos) << read.error();
        // Compares the beginning alone, because several cases leave open what the library says
        // after the colon.
        EXPECT_EQ(read.error().substr(0, c.expected.size()), c.expected) << read.error();
    }
}

TEST(JsonFile, AFileThatIsNotJsonTextSaysWhatItIs) {
    const fs::path dir = fs::temp_directory_path() / ("ec_json_" + std::to_string(getpid()));
    fs::create_directories(dir / "folder.json");
    // A sparse file: large on paper, nothing to write.
    std::ofstream(dir / "huge.json") << "{}";
    // One byte over the limit, the smallest size that has to be refused.
    fs::resize_file(dir / "huge.json", kMaxJsonFileBytes + 1);
    std::ofstream(dir / "ok.json") << R"({"a": 1})";
    // The device in this list never comes to an end when read, so the kind of file has to be
    // checked before its content.
    const std::pair<fs::path, std::string> cases[] = {
        {dir / "missing.json", "cannot open '" + (dir / "missing.json").string() + "': no such file"},
        {dir / "folder.json", "'" + (dir / "folder.json").string() + "' is a folder, not a file"},
        {"/dev/zero", "'/dev/zero' is not a regular file"},
        {dir / "huge.json", "'" + (dir / "huge.json").string() + "' is larger than 64 MiB"},
    };
    for (const auto& [file, expected] : cases) {
        const Result<Json> read = ReadJsonFile(file);
        ASSERT_FALSE(read) << file;
        EXPECT_EQ(read.error(), expected);
    }
    const Result<Json> ok = ReadJsonFile(dir / "ok.json");
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ((*ok)["a"], 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
