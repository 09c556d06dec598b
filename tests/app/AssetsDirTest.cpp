/*
 * Checks which folder FindAssetsDir picks and what its error says when there is none. Each test
 * runs on real folders that SetUp creates under the system's temporary folder and TearDown
 * removes.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "app/AssetsDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

/// An installed tree in a temporary folder: <prefix>/bin and its assets folder, plus two other folders.
class AssetsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("ec_assets_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id may have left behind.
        fs::remove_all(root);
        bin = root / "prefix" / "bin";
        fs::create_directories(bin);
        fs::create_directories(AssetsBesideBinary(bin));
        fs::create_directories(root / "flag");
        fs::create_directories(root / "env");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root, bin;
};

TEST_F(AssetsDirTest, TheFlagWinsThenTheEnvironmentThenTheFolderBesideTheBinary) {
    const std::string flag = (root / "flag").string(), env = (root / "env").string();
    EXPECT_EQ(FindAssetsDir(flag, env.c_str(), bin).value(), root / "flag");
    EXPECT_EQ(FindAssetsDir("", env.c_str(), bin).value(), root / "env");
    // An empty variable and a null one both count as not set.
    EXPECT_EQ(FindAssetsDir("", "", bin).value(), AssetsBesideBinary(bin));
    EXPECT_EQ(FindAssetsDir("", nullptr, bin).value(), AssetsBesideBinary(bin));
    // The two checks above compare with AssetsBesideBinary itself; this one ties its answer to the
    // installed prefix.
    EXPECT_TRUE(AssetsBesideBinary(bin).string().starts_with((root / "prefix").string()));
}

TEST_F(AssetsDirTest, AMissingFolderIsNamedWithWhereItCameFrom) {
    const std::string missing = (root / "nowhere").string();
    // Each text is a fragment the error must contain. The last case passes an empty binary folder,
    // which leaves no place to look.
    const std::pair<engine::Result<fs::path>, std::string> cases[] = {
        {FindAssetsDir(missing, nullptr, bin), "no assets folder at '" + missing + "' (given with --assets)"},
        {FindAssetsDir("", missing.c_str(), bin), "no assets folder at '" + missing + "' (from $EC_ASSETS)"},
        {FindAssetsDir("", nullptr, root / "nowhere" / "bin"), "(beside the game's binary)"},
        {FindAssetsDir("", nullptr, {}), "cannot tell where the game's binary lies"},
    };
    for (const auto& [result, expected] : cases) {
        // ASSERT leaves the test here, so error() is not read from a result that succeeded.
        ASSERT_FALSE(result.ok()) << expected;
        EXPECT_NE(result.error().find(expected), std::string::npos) << result.error();
    }
}

}  // namespace
}  // namespace app
