/*
 * Checks that navigation meshes survive on disk between runs, by building the same floor with
 * several Navigation instances that share nothing but one cache folder. The fixture points the
 * first instance at a folder of its own, and NextProcess makes further ones that have to go to
 * disk for anything baked before. Whether a mesh was read or baked is told by bakeCount and by the
 * log. The damage test reads and rewrites the cache file directly, found through the bake key of
 * the unmoved floor with default settings.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/nav/NavDiskCache.h"
#include "engine/nav/NavMeshBaker.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::FloorWithWall;

/// Navigation with its meshes kept in a folder of the test's own; each new Navigation is a new process.
class NavDiskCacheTest : public test::NavWorld {
protected:
    // The process id and the test's name go into the path, so tests running side by side do not
    // share a folder. Leftovers of an earlier run with the same id are removed first, since a
    // stale file would turn an expected bake into a read. The folder itself is not created here;
    // one test depends on the path being free.
    NavDiskCacheTest() {
        dir = fs::temp_directory_path() / ("ec_navcache_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        nav->settings().cacheDir = dir;
    }
    ~NavDiskCacheTest() override { fs::remove_all(dir); }

    /// A navigation as a fresh process has it: nothing baked in memory.
    Navigation& NextProcess() {
        Navigation& next = world.AddSubsystem<Navigation>();
        next.settings().cacheDir = dir;
        return next;
    }
    std::vector<unsigned char> FileBytes() const {
        std::ifstream in(NavDiskCache(dir).FileFor(key()), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const std::vector<unsigned char>& bytes) const {
        std::ofstream out(NavDiskCache(dir).FileFor(key()), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // FileBytes and WriteFile find their file through this key, so they reach only the mesh of the
    // unmoved floor baked with default settings.
    uint64_t key() const { return NavBakeKey(FloorWithWall(), NavBakeSettings{}); }

    fs::path dir;
};

TEST_F(NavDiskCacheTest, AMeshBakedByOneProcessIsReadByTheNextWithoutBaking) {
    ASSERT_TRUE(nav->Build(FloorWithWall()));
    EXPECT_EQ(nav->bakeCount(), 1);
    ASSERT_TRUE(fs::exists(NavDiskCache(dir).FileFor(key())));
    // A reference baked directly, without going through the cache, so the tiles read from disk are
    // compared with something the file had no part in.
    const NavMeshData baked = *BakeNavMesh(FloorWithWall(), NavBakeSettings{}).value();

    Navigation& next = NextProcess();
    ASSERT_TRUE(next.Build(FloorWithWall()));
    EXPECT_EQ(next.bakeCount(), 0);
    EXPECT_TRUE(Log::ContainsPrefix("Navigation mesh read from the cache: "));
    ASSERT_TRUE(next.mesh());
    EXPECT_EQ(next.mesh()->tileCount(), static_cast<int>(baked.tiles.size()));
    const Result<std::shared_ptr<const NavMeshData>> read = NavDiskCache(dir).Load(key());
    ASSERT_TRUE(read && *read);
    ASSERT_EQ((*read)->tiles.size(), baked.tiles.size());
    for (size_t i = 0; i < baked.tiles.size(); ++i)
        EXPECT_EQ((*read)->tiles[i].data, baked.tiles[i].data) << i;
    // And it is walkable: a path round the wall.
    EXPECT_GE(next.FindPath({0, 0, -5}, {0, 0, 5}).size(), 3u);
}

TEST_F(NavDiskCacheTest, OtherGeometryOrOtherBakeSettingsAreBakedAndKeptApart) {
    ASSERT_TRUE(nav->Build(FloorWithWall()));
    Navigation& next = NextProcess();
    next.settings().bake.cellSize = 0.25f;
    ASSERT_TRUE(next.Build(FloorWithWall()));
    EXPECT_EQ(next.bakeCount(), 1);
    NavGeometry moved = FloorWithWall();
    moved.vertices[0].x += 0.5f;
    Navigation& third = NextProcess();
    ASSERT_TRUE(third.Build(moved));
    EXPECT_EQ(third.bakeCount(), 1);
    // One file for each distinct input: the plain floor, the same floor with a 0.25 cell size, and
    // the floor with one vertex moved by 0.5. A count of 2 would mean that two inputs shared a key
    // and one file replaced the other.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(NavDiskCacheTest, ADamagedFileIsRefusedAndTheMeshBakedAndKeptAnew) {
    ASSERT_TRUE(nav->Build(FloorWithWall()));
    const std::vector<unsigned char> good = FileBytes();
    // The damages below index the first and the middle byte and cut the file in half, so an empty
    // or tiny file has to stop the test here.
    ASSERT_GT(good.size(), 100u);
    struct Damage {
        const char* what;
        std::function<std::vector<unsigned char>(std::vector<unsigned char>)> apply;
    };
    const Damage damages[] = {
        {"empty", [](auto) { return std::vector<unsigned char>(); }},
        {"cut short", [](auto b) { return std::vector<unsigned char>(b.begin(), b.begin() + b.size() / 2); }},
        {"a byte changed inside a tile",
         [](auto b) {
             // XOR with a value other than zero changes the byte whatever it held, and the length
             // stays the same, so only a check of the contents can notice it.
             b[b.size() / 2] ^= 0x5A;
             return b;
         }},
        {"another kind of file",
         [](auto b) {
             b[0] = 'X';
             return b;
         }},
        {"bytes added",
         [](auto b) {
             b.push_back(0);
             return b;
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Each damage is applied to a copy of the good bytes, not to what the previous round left
        // on disk. The log is cleared after that, so the message found below belongs to this
        // round.
        WriteFile(d.apply(good));
        Log::Clear();
        Navigation& next = NextProcess();
        {
            QuietLog quiet;
            ASSERT_TRUE(next.Build(FloorWithWall()));
        }
        EXPECT_EQ(next.bakeCount(), 1);
        EXPECT_TRUE(Log::ContainsPrefix("navigation cache file '"));
        ASSERT_TRUE(next.mesh());
        // Comparing whole files works only because the same input bakes to the same bytes; a time
        // stamp or an unordered write in the format would break this line.
        EXPECT_EQ(FileBytes(), good) << "the file is written anew";
    }
}

TEST_F(NavDiskCacheTest, AFolderThatCannotBeWrittenLeavesTheMeshInUse) {
    // The temporary stream creates a plain file at the folder's path and closes it at the end of
    // the statement, so the cache finds the name already taken when it wants to make its folder.
    std::ofstream(dir.string()) << "a file where the folder should be";
    QuietLog quiet;
    ASSERT_TRUE(nav->Build(FloorWithWall()));
    EXPECT_TRUE(nav->mesh());
    EXPECT_TRUE(Log::ContainsPrefix("Navigation mesh not kept: cannot make the navigation cache folder"));
    fs::remove(dir);
}

}  // namespace
}  // namespace engine
