/*
 * Checks the loading overlay: its captions, percentages, timing and what it does at the end. SetUp
 * writes a small set of scenes to a temporary folder, so that real scene changes can be observed,
 * and builds the overlay beneath the component. The three ways to start share the same nine steps
 * and differ in their ending: one loads GamePlay, one waits a second and loads a scene by build
 * index, and one hides the overlay and starts the menu music. The steps wait on game time, so the
 * tests advance frames until the ending appears.
 */
#include <fstream>

#include "GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/ProfileKeys.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The scene folder is separate from the one the base fixture keeps for the profile, so this class
// creates and removes it itself.
class LoadingScriptTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's files.
        assets = fs::temp_directory_path() / ("ec_loading_assets_" + std::to_string(::getpid()));
        fs::create_directories(assets / "scenes");
        // The order here sets the build indices: Splash is 0, MainMenu 1 and GamePlay 2. Each
        // stream is a temporary that closes at the end of its statement, so the files are complete
        // before the world reads them.
        std::ofstream(assets / "scenes/build.json") << R"({"scenes": [{"name": "Splash", "file": "S.json"},
            {"name": "MainMenu", "file": "M.json"}, {"name": "GamePlay", "file": "G.json"}]})";
        std::ofstream(assets / "scenes/S.json") << R"({"objects": [{"name": "SplashRoot"}]})";
        std::ofstream(assets / "scenes/M.json") << R"({"objects": [{"name": "MenuRoot"}]})";
        std::ofstream(assets / "scenes/G.json") << R"({"objects": [{"name": "DayRoot"}]})";
        // A failed assertion in SetUp makes the framework skip the test body, so no test runs
        // without its scenes.
        ASSERT_TRUE(world.scenes().SetAssetsDir(assets));

        engine::SceneObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        engine::SceneObject& holder = Make("Loading", &canvas);
        holder.AddComponent<engine::RectTransform>();
        overlay = &Make("Overlay", &holder);
        overlay->AddComponent<engine::RectTransform>();
        overlay->SetActive(false);
        caption = &Make("Caption", overlay).AddComponent<engine::Text>();
        percent = &Make("Percent", overlay).AddComponent<engine::Text>();
        bar = &Make("Bar", overlay).AddComponent<engine::Image>();
        music = &Make("Music").AddComponent<engine::AudioSource>();
        music->clip.name = "theme";
        // The component sits on the holder and not on the overlay, so hiding the overlay at the
        // end does not switch off the object that runs the steps.
        loading = &holder.AddComponent<LoadingScript>();
        loading->loading_Text = caption;
        loading->loadingPercentage_Text = percent;
        loading->loadindInner_Image = bar;
        loading->mainMenu_Track = music;
    }
    void TearDown() override {
        fs::remove_all(assets);
        GameFixture::TearDown();
    }

    /// Runs until the predicate holds or `limit` seconds pass; returns the game time it took.
    template <class P>
    double RunUntil(P done, float limit) {
        // Measured in game time, so the time scale must be above zero: at 0 the limit would never
        // be reached. The result can exceed the true moment by up to one frame.
        const double start = world.time().time;
        while (!done() && world.time().time - start < limit) world.Frame(0.02f);
        return world.time().time - start;
    }

    fs::path assets;
    engine::SceneObject* overlay = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* percent = nullptr;
    engine::Image* bar = nullptr;
    engine::AudioSource* music = nullptr;
    LoadingScript* loading = nullptr;
};

TEST_F(LoadingScriptTest, NineStepsShowEveryCaptionOnceThenLoadGamePlay) {
    loading->StartLoadingFor_GamePlay();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(caption->text, "Pizza Order is coming");
    EXPECT_EQ(percent->text, "10%");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.1f);

    std::vector<std::string> captions{caption->text}, percents{percent->text};
    const double took = RunUntil(
        [&] {
            // The predicate is asked before each frame and so doubles as a sampler: a text is
            // noted only when it differs from the last one seen.
            if (caption->text != captions.back()) captions.push_back(caption->text);
            if (percent->text != percents.back()) percents.push_back(percent->text);
            return world.scenes().loadPending();
        },
        20.0f);
    EXPECT_EQ(captions, std::vector<std::string>(loading->captions().begin(), loading->captions().end()));
    // The 10% shown at the start and nine steps of 10 give these ten values.
    EXPECT_EQ(percents, (std::vector<std::string>{"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%",
                                                  "90%", "100%"}));
    // Nine steps of 0.5 to 1 second each take 4.5 to 9 seconds; the rest of the allowance is one
    // frame and rounding.
    EXPECT_GE(took, 4.5 - 1e-6);
    EXPECT_LE(took, 9.0 + 0.02 + 1e-6);
    EXPECT_EQ(loading->loadingIndex, 9);
    // The first float above 1.0, whose own bits are 0x3F800000. Adding 0.1f up in single precision
    // ends here, so the check would notice a value computed in another way.
    EXPECT_EQ(std::bit_cast<uint32_t>(loading->loadingValue), 0x3F800001u);
    EXPECT_TRUE(engine::Log::Contains("GamePlay is Called"));
    // A requested load is only pending at first; the scene changes during the next frame.
    world.Frame(0.02f);
    EXPECT_EQ(world.scenes().activeSceneName(), "GamePlay");
}

class SimpleLoadingTo : public LoadingScriptTest, public ::testing::WithParamInterface<int> {};

TEST_P(SimpleLoadingTo, WaitsASecondAfterTheBarThenLoadsTheBuildIndex) {
    const int index = GetParam();
    loading->SimpleLoading(index);
    const double took = RunUntil([&] { return world.scenes().loadPending(); }, 20.0f);
    // The range of the nine steps, 4.5 to 9, plus the second of waiting; the upper bound allows
    // two frames more.
    EXPECT_GE(took, 5.5 - 1e-6);
    EXPECT_LE(took, 10.0 + 0.04);
    EXPECT_TRUE(engine::Log::Contains("MainMenu Scene is Open"));  // whatever the index
    world.Frame(0.02f);
    EXPECT_EQ(world.scenes().activeSceneIndex(), index);
}

// Build indices 1 and 2 are MainMenu and GamePlay in the scene list written by SetUp; each runs as
// a test of its own.
INSTANTIATE_TEST_SUITE_P(MenuAndGamePlay, SimpleLoadingTo, ::testing::Values(1, 2));

TEST_F(LoadingScriptTest, TimeScaleZeroHoldsTheLoadingAtTenPercent) {
    world.time().timeScale = 0.0f;
    loading->StartLoadingFor_GamePlay();
    // Run counts the frames it feeds in and not game time, so it ends even at scale 0, where
    // RunUntil would not.
    Run(30.0f);
    EXPECT_EQ(percent->text, "10%");
    world.time().timeScale = 1.0f;
    RunUntil([&] { return world.scenes().loadPending(); }, 20.0f);
    EXPECT_EQ(percent->text, "100%");
}

TEST_F(LoadingScriptTest, ASecondStartWhileLoadingIsIgnoredAndCaptionsStayInRange) {
    loading->StartLoadingFor_GamePlay();
    // Even the quickest loading takes 4.5 seconds, so after 2 it is still under way.
    Run(2.0f);
    const int index = loading->loadingIndex;
    // Either call, if accepted, would set the index back or add a second run of steps, which could
    // push the index beyond the captions.
    loading->SimpleLoading(2);
    loading->StartLoadingFor_MainMenu();
    EXPECT_EQ(loading->loadingIndex, index);
    RunUntil([&] { return world.scenes().loadPending(); }, 20.0f);
    EXPECT_EQ(loading->loadingIndex, 9);
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

TEST_F(LoadingScriptTest, DisablingOnlyTheComponentKeepsTheRunningLoadingGuarded) {
    // Its steps go on while only the component is off, so a start after it is switched on again
    // is still a second start.
    loading->StartLoadingFor_GamePlay();
    Run(2.0f);
    loading->SetEnabled(false);
    loading->SetEnabled(true);
    // Still true after the switch off and on, which is what makes the next start a refused one.
    EXPECT_TRUE(loading->loading());
    loading->SimpleLoading(2);
    RunUntil([&] { return world.scenes().loadPending(); }, 20.0f);
    EXPECT_EQ(loading->loadingIndex, 9);
    EXPECT_EQ(percent->text, "100%");
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

TEST_F(LoadingScriptTest, ALoadingEndedWithItsObjectCanStartAfresh) {
    loading->StartLoadingFor_GamePlay();
    Run(2.0f);
    loading->object().SetActive(false);  // its steps end with the object
    loading->object().SetActive(true);
    // Unlike switching off the component alone, this ends the steps, so the guard has to be
    // released or no loading could ever start again.
    EXPECT_FALSE(loading->loading());
    loading->SimpleLoading(2);
    // The new start begins from the first caption and 10%, not from where the ended one stopped.
    EXPECT_EQ(loading->loadingIndex, 0);
    EXPECT_EQ(percent->text, "10%");
}

TEST_F(LoadingScriptTest, MenuLoadingHidesTheOverlayStartsTheMusicAndRunsTheFirstRunStepOnce) {
    int firstRuns = 0;
    // The co_return makes this lambda a coroutine that ends without waiting, so it adds no time to
    // the loading.
    loading->firstRunStep = [&]() -> engine::Sequence {
        ++firstRuns;
        co_return;
    };
    // A 0 marks the step as still to be done; the loading sets the key to 1 once it has come to
    // it.
    store->SetInt(key::showProfilefirsttime, 0);
    loading->StartLoadingFor_MainMenu();
    const double took = RunUntil([&] { return !overlay->activeSelf(); }, 20.0f);
    EXPECT_GE(took, 5.5 - 1e-6);
    EXPECT_LE(took, 10.0 + 0.04);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(store->GetInt(key::showProfilefirsttime), 1);
    // The menu belongs to the scene already open, so this ending requests no scene change.
    EXPECT_FALSE(world.scenes().loadPending());

    music->Stop();
    // Accepted because the first loading has ended; this time the key is 1 and the first-run step
    // is passed over.
    loading->StartLoadingFor_MainMenu();
    EXPECT_FALSE(music->isPlaying());  // not before the end
    RunUntil([&] { return !overlay->activeSelf(); }, 20.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(firstRuns, 1);  // the key stays 1
}

}  // namespace
}  // namespace game::test
