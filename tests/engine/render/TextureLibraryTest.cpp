/*
 * Tests how TextureLibrary finds, keeps and reloads textures, using small PNGs written to a
 * temporary folder or encoded in memory. Get is the way in for each test: it is asked for sprite
 * names, colour names and bad names, and the result is checked by pointer or by pixel. Pixel
 * values are compared as one number with red in the highest byte and alpha in the lowest.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/TextureLibrary.h"

#include "StbImageWrite.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named after the test, and removes it afterwards. The member
// order matters: the library is built from the world and the folder path, so both must be declared
// before it.
class TextureLibraryTest : public ::testing::Test {
protected:
    TextureLibraryTest()
        : dir(fs::temp_directory_path() /
              ("ec_textures_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          library(world, dir) {
        fs::create_directories(dir);
    }
    ~TextureLibraryTest() override { fs::remove_all(dir); }

    World world;
    fs::path dir;
    TextureLibrary library;
};

TEST_F(TextureLibraryTest, DecodesASpritePngOnceAndKeepsIt) {
    // 2 x 1: red, then half-transparent green.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 128};
    // The last argument is the bytes per row: 2 pixels of 4 bytes. The writer returns 0 on
    // failure.
    ASSERT_NE(stbi_write_png((dir / "skin_2.png").string().c_str(), 2, 1, 4, pixels, 8), 0);

    const Texture* t = library.Get("skin_2");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 2);
    EXPECT_EQ(t->height, 1);
    EXPECT_EQ(t->Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(t->Pixel(1, 0), 0x00FF0080u);
    // With the file gone, the same pointer can only come from what the library kept.
    fs::remove(dir / "skin_2.png");
    EXPECT_EQ(library.Get("skin_2"), t);
}

TEST_F(TextureLibraryTest, DroppedPixelsAreReadAgainFromTheirSourceButMadeOnesAreKept) {
    const unsigned char pixels[] = {255, 0, 0, 255};
    ASSERT_NE(stbi_write_png((dir / "dot.png").string().c_str(), 1, 1, 4, pixels, 4), 0);
    ASSERT_NE(library.Get("dot"), nullptr);
    library.DropPixels("dot");
    const Texture* again = library.Get("dot");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Pixel(0, 0), 0xFF0000FFu);

    // This texture has no file or encoded bytes to be read from again, so dropping its pixels must
    // leave them in place.
    Texture made;
    made.name = "made";
    made.width = made.height = 1;
    made.rgba = {1, 2, 3, 4};
    library.Add(made);
    library.DropPixels("made");
    ASSERT_NE(library.Get("made"), nullptr);
    EXPECT_EQ(library.Get("made")->Pixel(0, 0), 0x01020304u);

    const unsigned char blue[] = {0, 0, 255, 255};
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(blue, 4, 1, 1, 4, &size);
    ASSERT_NE(png, nullptr);
    // The vector copies the bytes, so the writer's buffer can be freed straight after.
    library.AddEncoded("blue", std::make_shared<const std::vector<uint8_t>>(png, png + size));
    STBIW_FREE(png);
    ASSERT_NE(library.Get("blue"), nullptr);
    library.DropPixels("blue");
    ASSERT_NE(library.Get("blue"), nullptr);
    EXPECT_EQ(library.Get("blue")->Pixel(0, 0), 0x0000FFFFu);
}

TEST_F(TextureLibraryTest, ColourNamesMakeSolidTextures) {
    const Texture* t = library.Get("#ff8000");
    ASSERT_NE(t, nullptr);
    // Six digits give an opaque colour, so alpha reads FF; eight digits carry their own, 44 below.
    EXPECT_EQ(t->Pixel(0, 0), 0xFF8000FFu);
    EXPECT_EQ(t->Pixel(t->width - 1, t->height - 1), 0xFF8000FFu);
    EXPECT_EQ(library.Get("#11223344")->Pixel(1, 1), 0x11223344u);
}

TEST_F(TextureLibraryTest, UnreadableTexturesAreReportedOnceAndReadAsMissing) {
    QuietLog quiet;
    Log::Clear();
    std::ofstream(dir / "broken.png") << "not a png";
    struct Case {
        const char* name;
        const char* logged;
    };
    for (Case c : {Case{"absent", "Texture 'absent': cannot read"}, Case{"broken", "Texture 'broken': "},
                   Case{"#12345", "Texture '#12345': not a colour"},
                   Case{"#gg0000", "Texture '#gg0000': not a colour"},
                   Case{"../escape", "Texture '../escape': not a plain sprite name"},
                   Case{"a/b", "Texture 'a/b': not a plain sprite name"}}) {
        EXPECT_EQ(library.Get(c.name), nullptr) << c.name;
        // The second request must fail as quietly as a cached one: six names asked for twice have
        // to leave six lines, not twelve.
        EXPECT_EQ(library.Get(c.name), nullptr) << c.name;
        EXPECT_TRUE(Log::ContainsPrefix(c.logged)) << c.name;
    }
    EXPECT_EQ(Log::Lines().size(), 6u);
    EXPECT_EQ(library.Get(TextureId{}), nullptr);
}

}  // namespace
}  // namespace engine
