// The splash: the intro's length as the first wait, the turning logo, the recoloured icon, the menu load.
#include <bit>
#include <fstream>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/frontend/SplashScript.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

class Splash : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The process id in the name keeps test processes running at the same time out of each
        // other's files.
        assets = fs::temp_directory_path() / ("ec_splash_assets_" + std::to_string(::getpid()));
        fs::create_directories(assets / "scenes");
        std::ofstream(assets / "scenes/build.json") << R"({"scenes": [{"name": "Splash", "file": "S.json"},
            {"name": "MainMenu", "file": "M.json"}]})";
        std::ofstream(assets / "scenes/S.json") << R"({"objects": []})";
        // MenuRoot is the mark by which the test knows that the menu's contents were loaded, not
        // just its name.
        std::ofstream(assets / "scenes/M.json") << R"({"objects": [{"name": "MenuRoot"}]})";
        // The files have to be written before this call, which is handed the finished directory.
        ASSERT_TRUE(world.scenes().SetAssetsDir(assets));

        engine::SceneObject& intro = Make("Intro");
        // The 1.5 s length is what the splash waits for; the test looks at 1.44 s and again at
        // 1.52 s.
        intro.AddComponent<engine::Animator>().states.push_back({.name = "Intro", .length = 1.5f});
        logo = &Make("Logo");
        logo->SetActive(false);
        icon = &Make("Icon");
        icon->AddComponent<engine::Image>();
        icon->SetActive(false);
        splash = &Make("Splash").AddComponent<SplashScript>();
        splash->_Animator = intro.GetComponent<engine::Animator>();
        splash->logo = logo;
        splash->pizzaIcon = icon;
        splash->speed = 3.0f;
    }
    void TearDown() override {
        fs::remove_all(assets);
        GameFixture::TearDown();
    }
    float LogoTurn() { return logo->transform().localEulerAngles().z; }

    fs::path assets;
    engine::SceneObject* logo = nullptr;
    engine::SceneObject* icon = nullptr;
    SplashScript* splash = nullptr;
};

TEST_F(Splash, TheLogoComesAfterTheIntroTurnsByFrameAndTheMenuLoadsASecondLaterWithTheIconRecoloured) {
    Run(1.44f);
    EXPECT_FALSE(logo->activeSelf());
    EXPECT_FALSE(splash->startRotating);
    Run(0.08f);
    EXPECT_TRUE(logo->activeSelf());
    EXPECT_TRUE(icon->activeSelf());
    ASSERT_TRUE(splash->startRotating);

    // The same turn every frame, whatever its length.
    const float before = LogoTurn();
    world.Frame(0.01f);
    world.Frame(0.05f);
    // Two frames at speed 3 turn the logo by -6 degrees. Adding 360 before the remainder keeps the
    // expected angle in range: from 2 it gives 356, not -4.
    EXPECT_NEAR(LogoTurn(), std::fmod(before - 6.0f + 360.0f, 360.0f), 1e-3f);

    EXPECT_EQ(icon->GetComponent<engine::Image>()->color, glm::vec4(1.0f));
    // About 1.52 + 0.06 + 0.9 = 2.48 s have now passed, just short of 1.5 + 1 = 2.5 s, so no load
    // may be pending yet.
    Run(0.9f);
    EXPECT_FALSE(world.scenes().loadPending());
    while (!world.scenes().loadPending()) world.Frame(0.02f);  // the load replaces the scene a frame later
    // Copied now, because the icon belongs to the scene that the load is about to replace.
    const glm::vec4 c = icon->GetComponent<engine::Image>()->color;
    EXPECT_EQ(c.r, 1.0f);
    // Compares the exact bits, so even a rounding difference in the last place fails.
    EXPECT_EQ(std::bit_cast<uint32_t>(c.g), 0x3F3D8398u);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 1.0f);
    Run(0.04f);
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
    EXPECT_NE(world.Find("MenuRoot"), nullptr);
}

}  // namespace
}  // namespace game::test
