#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../render/GlbBuilder.h"
#include "../store/TempDir.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/ClickCounter.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlatformModule.h"
#include "engine/platform/RunLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

#if defined(__SANITIZE_ADDRESS__)
// The leak check at exit walks the thread-local blocks of the software GL driver this program loads,
// and crashes on one it misreads (the tests pass, the process then fails). The other test programs
// check the same code for leaks without the driver.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

namespace engine::platform {
namespace {

std::filesystem::path AssetsDir() {
    const char* env = std::getenv("EC_ASSETS");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(EC_SOURCE_DIR) / "assets";
}

struct Rgb {
    int r, g, b;
};

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        RunOptions options;
        options.mode = DisplayMode::Offscreen;
        options.width = kWidth;
        options.height = kHeight;
        Result<std::unique_ptr<Display>> opened = Display::Open(options);
        if (!opened)
            GTEST_SKIP() << "no offscreen GL here (needs SDL's offscreen driver with EGL): "
                         << opened.error();
        display = std::move(opened).value();
        world.screen() = {kWidth, kHeight};
        InstallRender(world);
        InstallUi(world);
        InstallAudio(world);
        InstallPlatform(world);
        ASSERT_TRUE(world.scenes().SetAssetsDir(AssetsDir()));
        ASSERT_TRUE(world.scenes().LoadSceneNow("Demo"));
        renderer = &world.AddSubsystem<gl::GlRenderer>();
        const Result<> ready = renderer->Init();
        ASSERT_TRUE(ready) << ready.error();
    }
    void TearDown() override {
        if (renderer) renderer->Release();
    }

    // Pixel at (x, y) from the top-left of the picture.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    void Draw() {
        world.Frame(1.0f / 60.0f);
        pixels = gl::ReadFramebuffer(kWidth, kHeight);
    }
    // A box 2 m above white ground, the sun slanting down towards +z and a camera looking straight down.
    bool LoadBoxInTheSun(const std::string& name) {
        return static_cast<bool>(world.scenes().LoadSceneText(R"({"objects": [
            {"name": "Camera", "position": [0, 12, 1], "rotation": [90, 0, 0],
             "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]},
            {"name": "Sun", "rotation": [45, 0, 0], "components": [{"type": "Lighting", "fog": false}]},
            {"name": "Ground", "scale": [3, 1, 3], "components": [{"type": "MeshRenderer", "mesh": "plane"}]},
            {"name": "Box", "position": [0, 2, 0], "components": [{"type": "MeshRenderer", "mesh": "box"}]}]})",
                                                              name));
    }
    // The sum of the channels of the pixel where a point on the ground is seen.
    int Brightness(const Camera& camera, const glm::vec3& point) const {
        const glm::vec3 at = camera.WorldToScreenPoint(point);
        const Rgb p = At(static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y));
        return p.r + p.g + p.b;
    }

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    World world;
    std::unique_ptr<Display> display;
    gl::GlRenderer* renderer = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(OffscreenRender, TheDemoShowsSkyALitBoxAndItsWidgets) {
    Draw();
    // The camera's background at the top of the view.
    const Rgb sky = At(kWidth / 2, 4);
    EXPECT_NEAR(sky.r, 135, 3);
    EXPECT_NEAR(sky.g, 189, 3);
    EXPECT_NEAR(sky.b, 235, 3);
    // The red crate in the middle: red, and its sunlit face brighter than ambient light alone gives.
    const Rgb lit = At(kWidth / 2 - 10, kHeight / 2 + 10);
    EXPECT_GT(lit.r, 150);
    EXPECT_LT(lit.g, 110);
    EXPECT_GT(lit.r, static_cast<int>(0.85f * 0.35f * 255.0f) + 20);
    // The counter's label: the text region holds light glyph pixels over the dark panel.
    int bright = 0, dark = 0;
    for (int y = 16; y < 42; ++y) {
        for (int x = 30; x < 160; ++x) {
            const Rgb p = At(x, y);
            (p.r > 200 && p.g > 200 && p.b > 200 ? bright : dark) += 1;
        }
    }
    EXPECT_GT(bright, 100) << "no text drawn in the label";
    EXPECT_GT(dark, bright) << "the label region is not the panel with text on it";
    EXPECT_LE(renderer->lastDrawCalls(), 12);  // batched: a handful of calls for the whole demo
}

TEST_F(OffscreenRender, AHiddenCrateIsNoLongerDrawnAndANewCountIsRedrawn) {
    Draw();
    auto region = [&] {
        std::vector<uint8_t> out;
        for (int y = 16; y < 42; ++y) {
            for (int x = 30; x < 160; ++x) out.push_back(static_cast<uint8_t>(At(x, y).r));
        }
        return out;
    };
    const std::vector<uint8_t> label = region();
    world.Find("Crate")->SetActive(false);
    world.Find("UI/Panel")->GetComponent<ClickCounter>()->OnClick();
    Draw();
    EXPECT_LT(At(kWidth / 2 - 10, kHeight / 2 + 10).r, 150) << "the crate is still drawn";
    EXPECT_NE(region(), label) << "the label still shows the old count";
}

TEST_F(OffscreenRender, RoundedCornersShowWhatLiesBehindAndLightLabelsGetADarkOutline) {
    // A light grey view, a white panel with round corners and a white label over the bare view.
    ASSERT_TRUE(world.scenes().LoadSceneText(R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera", "background": [0.8, 0.8, 0.8, 1]}]},
        {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [640, 360]}], "children": [
          {"name": "Panel", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [20, 20], "sizeDelta": [200, 200]},
            {"type": "Image", "color": [1, 1, 1, 1], "cornerRadius": 60}]},
          {"name": "Shaded", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [230, 220], "sizeDelta": [120, 120]},
            {"type": "Image", "color": [0.4, 0.4, 0.4, 1], "cornerRadius": 30, "borderWidth": 2, "shade": 1}]},
          {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [300, 100], "sizeDelta": [300, 100]},
            {"type": "Text", "text": "HELLO", "fontSize": 60, "alignment": "middleCenter", "outlineWidth": 3}]}]}]})",
                                             "skin"));
    Draw();
    // Top-left rows come first in the picture; the panel spans x 20..220, y (from the top) 140..340.
    const Rgb corner = At(24, kHeight - 24), middle = At(120, kHeight - 120), edge = At(120, kHeight - 22);
    EXPECT_NEAR(corner.r, 204, 4) << "the corner is cut away";
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(edge.r, 255) << "the straight edges stay square";
    // The shading runs evenly from the bottom's 0.2 grey to the top's 0.7 across the whole panel, its
    // middle drawn plain and its edge band cut to the shape alike.
    EXPECT_NEAR(At(290, kHeight - 280).r, (51 + 179) / 2, 3) << "the shading bends in the middle";
    EXPECT_NEAR(At(290, kHeight - 250).r, 51 + (179 - 51) / 4, 3);
    EXPECT_NEAR(At(234, kHeight - 280).r, At(290, kHeight - 280).r, 2) << "the edge band shades otherwise";
    int dark = 0, white = 0;
    for (int y = kHeight - 200; y < kHeight - 100; ++y) {
        for (int x = 300; x < 600; ++x) {
            const Rgb p = At(x, y);
            dark += p.r < 80 ? 1 : 0;
            white += p.r > 245 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 500) << "no glyphs drawn";
    EXPECT_GT(dark, 300) << "no outline around the glyphs";
}

TEST_F(OffscreenRender, AScreenshotIsAPngOfTheWindowSize) {
    Draw();
    const auto path = std::filesystem::temp_directory_path() / "ec_platform_test" / "shot.png";
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    const Result<> written = gl::WritePng(path, kWidth, kHeight, pixels);
    ASSERT_TRUE(written) << written.error();
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    file.seekg(0);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    const Result<Texture> decoded = TextureLibrary::DecodePng(bytes, "shot");
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->width, kWidth);
    EXPECT_EQ(decoded->height, kHeight);
    EXPECT_EQ(decoded->rgba, pixels);  // the file holds exactly the frame, top row first
    // The sky at the top, the ground (greener than blue) at the bottom.
    EXPECT_GT(decoded->Pixel(kWidth / 2, 0) & 0xff00u, 0u);
    const uint32_t ground = decoded->Pixel(kWidth / 2, kHeight - 1);
    EXPECT_GT((ground >> 16) & 0xffu, (ground >> 8) & 0xffu);
    const Result<> refused = gl::WritePng("/proc/x.png", kWidth, kHeight, pixels);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "screenshot: cannot write /proc/x.png");
}

// No drawing needed: the path is checked before anything is written.
TEST(Screenshot, AFolderThatDoesNotExistIsNamedAndNotCreated) {
    const auto base = std::filesystem::temp_directory_path() / ("ec_shot_" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    const std::vector<uint8_t> pixel(4, 255);
    const Result<> refused = gl::WritePng(base / "typo" / "shot.png", 1, 1, pixel);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "screenshot: the folder " + (base / "typo").string() + " does not exist; nothing written");
    EXPECT_FALSE(std::filesystem::exists(base));
}

}  // namespace
}  // namespace engine::platform

namespace engine::platform {
namespace {

TEST_F(OffscreenRender, EachQualityLevelDrawsTheViewAtItsPresetSizeAndTheFrameStaysWhole) {
    const std::pair<int, glm::ivec2> levels[] = {
        {0, {480, 270}}, {1, {kWidth, kHeight}}, {2, {kWidth, kHeight}}};
    for (const auto& [level, size] : levels) {
        Application::Of(world).SetQualityLevel(level);
        Draw();
        EXPECT_EQ(renderer->lastSceneSize(), size) << "level " << level;
        // Scaled up or resolved, the view covers the whole screen: sky at the top, crate in the middle.
        EXPECT_NEAR(At(kWidth / 2, 4).b, 235, 4) << "level " << level;
        EXPECT_GT(At(kWidth / 2 - 10, kHeight / 2 + 10).r, 150) << "level " << level;
        EXPECT_GT(At(4, kHeight - 4).g, At(4, kHeight - 4).b) << "level " << level;
    }
}

// A wide white bar turned a quarter about its pivot stands upright: it covers pixels above and below
// its centre and none beside it.
TEST_F(OffscreenRender, AnImageTurnedAboutTheScreenNormalIsDrawnTurned) {
    SceneObject& canvas = world.CreateObject("TurnCanvas");
    canvas.AddComponent<Canvas>().referenceResolution = {kWidth, kHeight};
    canvas.AddComponent<RectTransform>();
    SceneObject& bar = world.CreateObject("Bar", &canvas);
    RectTransform& rect = bar.AddComponent<RectTransform>();
    rect.sizeDelta = {200.0f, 20.0f};
    rect.SetAnchoredPosition({0.0f, 0.0f});
    bar.AddComponent<Image>().color = {1, 1, 1, 1};
    auto white = [&](int x, int y) {
        const Rgb p = At(x, y);
        return p.r > 245 && p.g > 245 && p.b > 245;
    };
    Draw();
    EXPECT_TRUE(white(kWidth / 2 + 80, kHeight / 2));
    EXPECT_FALSE(white(kWidth / 2, kHeight / 2 - 80));
    bar.transform().Rotate({0.0f, 0.0f, 90.0f});
    Draw();
    EXPECT_TRUE(white(kWidth / 2, kHeight / 2 - 80));
    EXPECT_TRUE(white(kWidth / 2, kHeight / 2 + 80));
    EXPECT_FALSE(white(kWidth / 2 + 80, kHeight / 2));
}

// What lies wholly beside the screen is left out (a text only measured, not rendered), and a widget
// whose rect lies beside it but whose drawing reaches in is drawn: glyphs taller than their rect, an
// image turned about a pivot at its end.
TEST_F(OffscreenRender, AWidgetBesideTheScreenIsLeftOutUnlessWhatItDrawsReachesIn) {
    ASSERT_TRUE(world.scenes().LoadSceneText(R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]}]})",
                                             "beside"));
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>().referenceResolution = {kWidth, kHeight};
    canvas.AddComponent<RectTransform>();
    SceneObject& label = world.CreateObject("Label", &canvas);
    RectTransform& labelRect = label.AddComponent<RectTransform>();
    labelRect.sizeDelta = {300.0f, 10.0f};
    Text& text = label.AddComponent<Text>();
    text.text = "HELLO";
    text.fontSize = 60;
    text.alignment = TextAlignment::MiddleCenter;
    text.color = {1, 1, 1, 1};
    SceneObject& bar = world.CreateObject("Bar", &canvas);
    RectTransform& barRect = bar.AddComponent<RectTransform>();
    barRect.sizeDelta = {200.0f, 20.0f};
    barRect.pivot = {1.0f, 0.5f};
    barRect.SetAnchoredPosition({-kWidth / 2.0f - 5.0f, 0.0f});  // its right end 5 px left of the screen
    bar.AddComponent<Image>().color = {1, 1, 1, 1};
    auto whiteIn = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < kWidth; ++x) n += At(x, y).r > 200 ? 1 : 0;
        }
        return n;
    };

    labelRect.SetAnchoredPosition({0.0f, -kHeight / 2.0f - 100.0f});
    Draw();
    EXPECT_EQ(renderer->lastDrawCalls(), 0);
    EXPECT_EQ(whiteIn(0, kHeight), 0);

    // The label's rect spans 12 to 2 px below the screen; its 60 px glyphs stand up into it.
    labelRect.SetAnchoredPosition({0.0f, -kHeight / 2.0f - 7.0f});
    bar.transform().Rotate({0.0f, 0.0f, 180.0f});
    Draw();
    EXPECT_GT(whiteIn(kHeight - 20, kHeight), 100) << "the glyphs reaching into the screen are not drawn";
    EXPECT_GT(At(100, kHeight / 2).r, 200) << "the image turned onto the screen is not drawn";
}

// Leaving a text out by its size is only sound while the measured size is the size it is drawn at.
TEST_F(OffscreenRender, AMeasuredTextHasTheSizeItIsDrawnAtAndIsDrawnWhenAskedFor) {
    gl::TextRenderer& text = *renderer->text();
    const struct {
        const char* text;
        gl::TextStyle style;
    } cases[] = {
        {"HELLO", {60, false, 0}},
        {"Errand City", {121, true, 0}},
        {"Shopping for the whole city", {30, false, 3}},
        {"Caf\u00e9 \u00c6ble", {24, false, 1}},
    };
    for (const auto& c : cases) {
        const gl::TextTexture measured = text.Measure(c.text, c.style);
        const gl::TextTexture drawn = text.Get(c.text, c.style);
        EXPECT_NE(drawn.texture, 0u) << c.text;
        EXPECT_GT(measured.width, 0) << c.text;
        EXPECT_EQ(measured.width, drawn.width) << c.text;
        EXPECT_EQ(measured.height, drawn.height) << c.text;
    }
}

// A box above white ground, the sun slanting down towards +z and the camera looking straight down:
// the box's shadow falls beside it, 2 m along z, where the camera sees bare ground.
TEST_F(OffscreenRender, TheSunsShadowFallsBesideABoxFromTheFirstQualityLevelThatCastsOne) {
    ASSERT_TRUE(LoadBoxInTheSun("shadow"));
    const Camera* camera = Camera::Active(world);
    ASSERT_NE(camera, nullptr);
    auto brightness = [&](const glm::vec3& point) { return Brightness(*camera, point); };
    const glm::vec3 shade(0, 0, 2), open(0, 0, -3), beside(3, 0, 2);
    for (const int level : {0, 1, 2}) {
        Application::Of(world).SetQualityLevel(level);
        Draw();
        const bool casts = level > 0;
        EXPECT_EQ(renderer->lastShadowed(), casts) << "level " << level;
        EXPECT_GT(brightness(open), 300) << "level " << level << ": the lit ground is white";
        if (casts) {
            EXPECT_LT(brightness(shade), brightness(open) * 0.7) << "level " << level << ": no shadow";
            // Only where the box stands in the light: the ground beside the shadow is as lit as elsewhere.
            EXPECT_NEAR(brightness(beside), brightness(open), 6)
                << "level " << level << ": the shadow spreads";
        } else {
            EXPECT_NEAR(brightness(shade), brightness(open), 6)
                << "level " << level << ": a shadow without shadows";
        }
    }
}

// A board lying flat 2 m up, red, whose far version is a small upright panel facing the sun: the view
// draws the board, and the shadow map the panel, whichever version the view draws.
TEST_F(OffscreenRender, TheShadowMapDrawsAModelsFarVersion) {
    test::GlbBuilder b;
    const int flat = b.Floats({-1.5f, 2, -1.5f, -1.5f, 2, 1.5f, 1.5f, 2, -1.5f, 1.5f, 2, 1.5f}, 3);
    const int up = b.Indices({0, 1, 2, 1, 3, 2});
    const int upright = b.Floats({-0.5f, 1.5f, 0, 0.5f, 1.5f, 0, -0.5f, 2.5f, 0, 0.5f, 2.5f, 0}, 3);
    const int towardsTheSun = b.Indices({0, 2, 1, 1, 2, 3});
    auto mesh = [&](const char* name, int positions, int indices) {
        return nlohmann::json{
            {"name", name},
            {"primitives", {{{"attributes", {{"POSITION", positions}}}, {"indices", indices}}}}};
    };
    b.doc["meshes"] =
        nlohmann::json::array({mesh("Board", flat, up), mesh("Board_far", upright, towardsTheSun)});
    b.doc["nodes"] = nlohmann::json::array({{{"name", "Board"}, {"mesh", 0}}});
    test::TempDir dir;
    {
        const std::vector<uint8_t> bytes = b.Bytes();
        std::ofstream out(dir.path() / "board.glb", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    world.Get<ModelLibrary>()->SetModelsDir(dir.path());
    ASSERT_TRUE(world.scenes().LoadSceneText(R"({"objects": [
        {"name": "Camera", "position": [0, 12, 1], "rotation": [90, 0, 0],
         "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]},
        {"name": "Sun", "rotation": [45, 0, 0], "components": [{"type": "Lighting", "fog": false}]},
        {"name": "Ground", "scale": [3, 1, 3], "components": [{"type": "MeshRenderer", "mesh": "plane"}]},
        {"name": "Sign", "model": "board",
         "children": [{"name": "Board", "components": [{"type": "ModelRenderer", "color": [1, 0, 0, 1]}]}]}]})",
                                             "far shadow"));
    Application::Of(world).SetQualityLevel(1);
    Draw();
    const Camera* camera = Camera::Active(world);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 board = camera->WorldToScreenPoint({0, 2, 0});
    const Rgb seen = At(static_cast<int>(board.x), kHeight - 1 - static_cast<int>(board.y));
    EXPECT_GT(seen.r, 2 * seen.g) << "the view draws the board itself";
    // The panel's shadow falls 1.5 to 2.5 m beyond it; the board's would have reached 1.2 m aside too.
    const int open = Brightness(*camera, {0, 0, -3});
    EXPECT_LT(Brightness(*camera, {0, 0, 2}), open * 0.7) << "no shadow of the far version";
    EXPECT_NEAR(Brightness(*camera, {1.2f, 0, 2}), open, 6) << "a shadow of the board itself";
}

// A caster that stands still is kept in the shadow map after a while; the kept map must give the very
// pixels the first frames gave, and follow the caster when it moves or goes.
TEST_F(OffscreenRender, AKeptShadowDrawsAsAFreshOneAndFollowsItsCasterWhenItMovesOrGoes) {
    ASSERT_TRUE(LoadBoxInTheSun("kept shadow"));
    Application::Of(world).SetQualityLevel(1);
    const Camera* camera = Camera::Active(world);
    ASSERT_NE(camera, nullptr);
    auto brightness = [&](const glm::vec3& point) { return Brightness(*camera, point); };
    Draw();
    const std::vector<uint8_t> fresh = pixels;
    for (int f = 0; f < 150; ++f) Draw();
    const int rebakes = renderer->shadowRebakes();
    ASSERT_GE(rebakes, 2) << "the box was never kept";
    for (int f = 0; f < 10; ++f) Draw();
    EXPECT_EQ(renderer->shadowRebakes(), rebakes) << "the kept map is drawn anew while nothing moves";
    EXPECT_EQ(pixels, fresh) << "the kept shadow differs from the one drawn afresh";

    const glm::vec3 shade(0, 0, 2), moved(4, 0, 2), open(0, 0, -3);
    ASSERT_LT(brightness(shade), brightness(open) * 0.7);
    ASSERT_NEAR(brightness(moved), brightness(open), 6);
    SceneObject* box = world.Find("Box");
    ASSERT_NE(box, nullptr);
    box->transform().SetPosition({4, 2, 0});
    Draw();
    EXPECT_NEAR(brightness(shade), brightness(open), 6) << "the shadow stays where the box stood";
    EXPECT_LT(brightness(moved), brightness(open) * 0.7) << "no shadow where the box stands now";
    // Having moved once it may move again: it is drawn every frame from now on, and the kept map,
    // drawn anew once without it, stays as it is.
    EXPECT_GT(renderer->shadowRebakes(), rebakes);
    const int afterMove = renderer->shadowRebakes();
    for (int f = 0; f < 200; ++f) Draw();
    EXPECT_EQ(renderer->shadowRebakes(), afterMove);
    EXPECT_LT(brightness(moved), brightness(open) * 0.7);
    EXPECT_NEAR(brightness(shade), brightness(open), 6);

    world.Destroy(*box);
    Draw();
    Draw();
    EXPECT_NEAR(brightness(moved), brightness(open), 6) << "the shadow outlives its box";
}

// Beside a kept caster, one that never stands still is drawn over a copy of the kept map each frame; the
// texels it covered the frame before must be the kept map's again, wherever it has gone since.
TEST_F(OffscreenRender, AMovingCastersShadowLeavesNoTraceInTheKeptMap) {
    ASSERT_TRUE(world.scenes().LoadSceneText(R"({"objects": [
        {"name": "Camera", "position": [0, 12, 1], "rotation": [90, 0, 0],
         "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]},
        {"name": "Sun", "rotation": [45, 0, 0], "components": [{"type": "Lighting", "fog": false}]},
        {"name": "Ground", "scale": [3, 1, 3], "components": [{"type": "MeshRenderer", "mesh": "plane"}]},
        {"name": "Box", "position": [0, 2, 0], "components": [{"type": "MeshRenderer", "mesh": "box"}]},
        {"name": "Mover", "position": [-4, 2, 0], "components": [{"type": "MeshRenderer", "mesh": "box"}]}]})",
                                             "mover"));
    Application::Of(world).SetQualityLevel(1);
    const Camera* camera = Camera::Active(world);
    SceneObject* mover = world.Find("Mover");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(mover, nullptr);
    auto brightness = [&](const glm::vec3& point) { return Brightness(*camera, point); };
    for (int f = 0; f < 150; ++f) {
        mover->transform().SetPosition({-4.0f + (f % 2 ? 0.01f : 0.0f), 2, 0});  // never still
        Draw();
    }
    ASSERT_GE(renderer->shadowRebakes(), 2) << "the still box was never kept";
    const glm::vec3 kept(0, 0, 2), left(-4, 0, 2), right(4, 0, 2), open(0, 0, -3);
    const struct {
        float x;
        glm::vec3 shaded, lit;
    } steps[] = {{4.0f, right, left}, {-4.0f, left, right}, {4.0f, right, left}};
    for (const auto& step : steps) {
        mover->transform().SetPosition({step.x, 2, 0});
        Draw();
        EXPECT_LT(brightness(step.shaded), brightness(open) * 0.7)
            << "no shadow under the mover at " << step.x;
        EXPECT_NEAR(brightness(step.lit), brightness(open), 6)
            << "the mover's last shadow stays, at " << step.x;
        EXPECT_LT(brightness(kept), brightness(open) * 0.7) << "the kept box lost its shadow";
    }
    // A mover that stops a while, as a walker does, stays a mover: taking it into the kept map would
    // draw the map anew when it stops and again when it walks on.
    const int rebakes = renderer->shadowRebakes();
    for (int f = 0; f < 200; ++f) Draw();
    mover->transform().SetPosition({-4, 2, 0});
    Draw();
    EXPECT_EQ(renderer->shadowRebakes(), rebakes);
    EXPECT_LT(brightness(left), brightness(open) * 0.7);
    EXPECT_NEAR(brightness(right), brightness(open), 6);
}

// A faceted mesh has its light handed to the pixels unblended: a smooth one marked so would show its
// triangles.
TEST_F(OffscreenRender, OnlyAMeshWhoseTrianglesEachHaveOneNormalAndColourIsFaceted) {
    const MeshData box = BuildPrimitive(PrimitiveShape::Box);
    EXPECT_TRUE(gl::GpuMesh(box).faceted());
    EXPECT_FALSE(gl::GpuMesh(BuildPrimitive(PrimitiveShape::Sphere)).faceted());
    MeshData tinted = box;
    tinted.vertices[tinted.indices[4]].color = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_FALSE(gl::GpuMesh(tinted).faceted());
    MeshData bent = box;
    bent.vertices[bent.indices.back()].normal = glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_FALSE(gl::GpuMesh(bent).faceted());
}

TEST_F(OffscreenRender, AShaderThatDoesNotCompileGivesOneErrorNamingItAndTheDriversWords) {
    const Result<gl::ShaderProgram> built =
        gl::ShaderProgram::Build("test shader", "void main() { gl_Position = vec4(0.0); }",
                                 "out vec4 c; void main() { c = undefinedThing; }");
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().rfind("test shader: shader does not compile: ", 0), 0u) << built.error();
    EXPECT_NE(built.error().find("undefinedThing"), std::string::npos) << built.error();
}

}  // namespace
}  // namespace engine::platform
