/*
 * Runs scene changes against real files in a temporary folder. The fixture writes a build list and
 * three small scenes, points the world at them and loads the first one. LoadScene notes a request
 * that is carried out in a later frame, LoadSceneNow changes the scene within the call, and
 * ReadAhead fills the cache from a thread. The tests tell by the names of the objects found which
 * scene, and which version of its file, is in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SceneTestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

struct Counter : Component {
    EC_COMPONENT(Counter)
    static int& Destroyed() {
        // Static, so the count outlives the destroyed objects and also the test itself. A test
        // that reads it has to set it to zero first.
        static int n = 0;
        return n;
    }
    void OnDestroy() override { ++Destroyed(); }
};

class SceneChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes(world);
        world.registry().Register<Counter>();
        // The process id and the test name give every test its own folder, so runs side by side do
        // not change each other's files.
        dir = fs::temp_directory_path() / ("ec_change_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "scenes");
        // The position in this list is the build index, so MainMenu is 1. Scene names differ from
        // file names on purpose: loading goes by the name.
        std::ofstream(dir / "scenes/build.json") << R"({"scenes": [
            {"name": "Splash", "file": "Splash.json"},
            {"name": "MainMenu", "file": "Menu.json"},
            {"name": "GamePlay", "file": "Play.json"}]})";
        // Both objects carry a Counter but just one is kept across loads, so a change of scene
        // should destroy exactly one.
        std::ofstream(dir / "scenes/Splash.json") << R"({"objects": [
            {"name": "Ads", "keepAcrossLoads": true, "components": [{"type": "Counter"}]},
            {"name": "Logo", "components": [{"type": "Counter"}]}]})";
        std::ofstream(dir / "scenes/Menu.json") << R"({"objects": [{"name": "Menu"}]})";
        std::ofstream(dir / "scenes/Play.json") << R"({"objects": [{"name": "Day"}]})";
        // The folder comes first, because the index 0 in the next call refers to the build list
        // found there.
        ASSERT_TRUE(world.scenes().SetAssetsDir(dir));
        ASSERT_TRUE(world.scenes().LoadSceneNow(0));
    }
    void TearDown() override { fs::remove_all(dir); }

    World world;
    fs::path dir;
};

TEST_F(SceneChangeTest, LoadByNameReplacesTheSceneAtTheEndOfALaterFrame) {
    Counter::Destroyed() = 0;
    // True means that the scene is known and the request noted, not that anything has been loaded.
    ASSERT_TRUE(world.scenes().LoadScene("MainMenu"));
    EXPECT_NE(world.Find("Logo"), nullptr);  // nothing changes at once
    world.Frame(0.016f);
    EXPECT_NE(world.Find("Logo"), nullptr);  // nor in the frame of the request
    world.Frame(0.016f);
    EXPECT_EQ(world.Find("Logo"), nullptr);
    EXPECT_NE(world.Find("Menu"), nullptr);
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(Counter::Destroyed(), 1);  // the logo, not the kept object
    ASSERT_NE(world.Find("Ads"), nullptr);
    EXPECT_TRUE(world.IsKeptAcrossLoads(*world.Find("Ads")));
}

TEST_F(SceneChangeTest, LoadByBuildIndexKeepsSurvivingObjects) {
    ASSERT_TRUE(world.scenes().LoadScene(2));
    world.Frame(0.016f);
    world.Frame(0.016f);
    EXPECT_NE(world.Find("Day"), nullptr);
    EXPECT_NE(world.Find("Ads"), nullptr);
    EXPECT_EQ(world.scenes().activeSceneName(), "GamePlay");
}

TEST_F(SceneChangeTest, UnknownNameOrIndexIsRefusedWithAMessage) {
    QuietLog quiet;
    EXPECT_FALSE(world.scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(Log::ContainsPrefix("Scene 'Nowhere' is not in the build list"));
    // The list holds indices 0 to 2, so 3 is the first one past its end.
    EXPECT_FALSE(world.scenes().LoadScene(3));
    EXPECT_FALSE(world.scenes().LoadScene(-1));
    // An accepted request is carried out by the second frame, so Logo still standing after two
    // shows that the refused ones left nothing waiting.
    world.Frame(0.016f);
    world.Frame(0.016f);
    EXPECT_NE(world.Find("Logo"), nullptr);
}

TEST_F(SceneChangeTest, ABrokenSceneFileKeepsTheCurrentScene) {
    std::ofstream(dir / "scenes/Menu.json") << R"({"objects": [{"components": [{"type": "Nope"}]}]})";
    QuietLog quiet;
    // The index is in the list, so the request is accepted. The unknown component type comes to
    // light when the scene is built, which is why the message is read from lastError() afterwards.
    ASSERT_TRUE(world.scenes().LoadScene(1));
    world.Frame(0.016f);
    world.Frame(0.016f);
    EXPECT_NE(world.Find("Logo"), nullptr);
    EXPECT_NE(world.scenes().lastError().find("unknown component type 'Nope'"), std::string::npos);
}

TEST_F(SceneChangeTest, ASceneLoadedAgainIsReadAgainOnlyWhenItsFileHasChanged) {
    ASSERT_TRUE(world.scenes().LoadSceneNow("GamePlay"));
    EXPECT_NE(world.Find("Day"), nullptr);
    // Changed on disk between two loads (a generator run again): the new content is what loads.
    std::ofstream(dir / "scenes/Play.json") << R"({"objects": [{"name": "Night"}, {"name": "Moon"}]})";
    // The new text has another length than the old, so the change can be seen by size even if both
    // writes carry the same file time.
    ASSERT_TRUE(world.scenes().LoadSceneNow("GamePlay"));
    EXPECT_EQ(world.Find("Day"), nullptr);
    EXPECT_NE(world.Find("Night"), nullptr);
    // Broken meanwhile: refused as ever, not served from what was read before.
    std::ofstream(dir / "scenes/Play.json") << R"({"objects": [)";
    QuietLog quiet;
    EXPECT_FALSE(world.scenes().LoadSceneNow("GamePlay"));
    EXPECT_NE(world.Find("Night"), nullptr);
}

TEST_F(SceneChangeTest, LoadingAtOnceInsideAFrameIsRefusedAndTheSceneStays) {
    struct Impatient : Component {
        Result<> result;
        void OnFrame() override {
            // A default Result counts as success, so the first frame makes the attempt, and the
            // stored failure keeps later frames from trying again.
            if (result.ok()) result = world().scenes().LoadSceneNow("GamePlay");
        }
    };
    QuietLog quiet;
    // The component sits on an object of the current scene, so a load granted here would destroy
    // it while its own hook is still running.
    auto& impatient = world.Find("Logo")->AddComponent<Impatient>();
    world.Frame(0.016f);
    EXPECT_FALSE(impatient.result);
    EXPECT_NE(impatient.result.error().find("inside a frame"), std::string::npos);
    EXPECT_NE(world.Find("Logo"), nullptr);
}

// A scene read ahead is what its load builds: the load does not read the file again (here the file is
// changed behind the cache's back, keeping its size and time, so a second read would show).
TEST_F(SceneChangeTest, ASceneReadAheadIsLoadedWithoutReadingItsFileAgain) {
    // For an unknown scene no thread is started, so there is nothing to join.
    EXPECT_FALSE(world.scenes().ReadAhead("Nowhere").joinable());
    const fs::path file = dir / "scenes/Play.json";
    std::ofstream(file) << R"({"objects": [{"name": "Dawn"}]})";
    // Joined before the file is touched again, so that the cache holds Dawn in full and the reader
    // never meets the second version.
    world.scenes().ReadAhead("GamePlay").join();
    const auto time = fs::last_write_time(file);
    std::ofstream(file) << R"({"objects": [{"name": "Dusk"}]})";
    // Dawn and Dusk have the same length, and with the time put back as well nothing tells the
    // cache that the file has changed.
    fs::last_write_time(file, time);
    ASSERT_TRUE(world.scenes().LoadSceneNow("GamePlay"));
    EXPECT_NE(world.Find("Dawn"), nullptr);
    EXPECT_EQ(world.Find("Dusk"), nullptr);
}

}  // namespace
}  // namespace engine::test
