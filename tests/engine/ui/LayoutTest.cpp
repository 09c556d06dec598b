#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

namespace engine::test {
namespace {

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
    World world;
    engine::Canvas& canvas = world.CreateObject("C").AddComponent<engine::Canvas>();
    struct Case {
        int w, h;
        float match, scale;
    };
    const Case cases[] = {
        {1280, 720, 0.0f, 1.0f},
        {2560, 1440, 0.0f, 2.0f},
        {640, 1440, 0.0f, 0.5f},
        {640, 1440, 1.0f, 2.0f},
        {2560, 720, 0.5f, std::sqrt(2.0f)},
        {2560, 720, 7.0f, 1.0f},  // match clamped to 1
        {0, 720, 0.0f, 1.0f},     // a degenerate screen never yields 0 or NaN
    };
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(Screen{c.w, c.h}), c.scale, 1e-5f)
            << c.w << "x" << c.h << " m" << c.match;
    }
    // The same screen asked again after the layout's own resolution changed.
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas.ScaleFactor(Screen{2560, 1440}), 2.0f, 1e-5f);
    canvas.referenceResolution = {640.0f, 360.0f};
    EXPECT_NEAR(canvas.ScaleFactor(Screen{2560, 1440}), 4.0f, 1e-5f);
}

class LayoutTest : public UiTest {
protected:
    // A bottom bar stretched across the screen with a 20-unit margin, and a corner button inside it.
    void LoadBar() {
        Load(Canvas("UI", R"({"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
              "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 10], "sizeDelta": [-40, 100]}],
              "children": [{"name": "Close", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
              "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-5, -5], "sizeDelta": [50, 30]}]}]},
              {"name": "Marker", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}]})"));
    }
};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsScaleWithTheScreen) {
    LoadBar();
    ExpectRect(RectOf("UI/Bar"), {20, 10}, {1260, 110});
    ExpectRect(RectOf("UI/Bar/Close"), {1205, 75}, {1255, 105});
    ExpectRect(RectOf("UI/Marker"), {635, 355}, {645, 365});

    // Twice the reference size: every canvas unit is two pixels, and the layout survives the change.
    world.screen() = {2560, 1440};
    ExpectRect(RectOf("UI/Bar"), {40, 20}, {2520, 220});
    ExpectRect(RectOf("UI/Bar/Close"), {2410, 150}, {2510, 210});
    world.screen() = {1280, 720};
    ExpectRect(RectOf("UI/Bar/Close"), {1205, 75}, {1255, 105});
    EXPECT_EQ(Obj("UI/Bar/Close").GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(-5, -5));
}

TEST_F(LayoutTest, MovingTheTransformMovesTheWidget) {
    LoadBar();
    SceneObject& close = Obj("UI/Bar/Close");
    // The Transform holds the pivot's offset from the parent's pivot (640, 10), in canvas units.
    EXPECT_NEAR(close.transform().localPosition().x, 615.0f, 1e-3f);
    EXPECT_NEAR(close.transform().localPosition().y, 95.0f, 1e-3f);

    close.transform().SetLocalPosition({0, 0, 0});
    ExpectRect(RectOf("UI/Bar/Close"), {590, -20}, {640, 10});
    EXPECT_NEAR(close.GetComponent<RectTransform>()->anchoredPosition().x, -620.0f, 1e-3f);

    // Moving the parent carries the child along without changing the child's layout.
    Obj("UI/Bar").transform().Translate({100, 0, 0});
    ExpectRect(RectOf("UI/Bar/Close"), {690, -20}, {740, 10});
}

TEST_F(LayoutTest, ReparentingKeepsThePlaceAndLocalZeroSitsOnTheNewParentsPivot) {
    LoadBar();
    SceneObject& marker = Obj("UI/Marker");
    const Rect before = marker.GetComponent<RectTransform>()->ScreenRect();
    marker.SetParent(&Obj("UI/Bar/Close"), true);
    ExpectRect(marker.GetComponent<RectTransform>()->ScreenRect(), before.min, before.max);
    marker.transform().SetLocalPosition({0, 0, 0});
    // Close's pivot is its top-right corner (1255, 105); the marker is centred on it.
    ExpectRect(marker.GetComponent<RectTransform>()->ScreenRect(), {1250, 100}, {1260, 110});
}

TEST_F(LayoutTest, AWidgetCanBePutOnAScreenPointWhateverItsAnchorsAndTheScale) {
    LoadBar();
    // Close hangs from the bar's top-right corner with its pivot there; Marker is centred on the canvas.
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
        world.screen() = {screen.x, screen.y};
        for (const char* path : {"UI/Marker", "UI/Bar/Close"}) {
            RectTransform& rt = *Obj(path).GetComponent<RectTransform>();
            rt.SetScreenPosition({300.0f, 450.0f});
            EXPECT_NEAR(rt.screenPosition().x, 300.0f, 1e-3f) << path << " " << screen.x;
            EXPECT_NEAR(rt.screenPosition().y, 450.0f, 1e-3f) << path << " " << screen.x;
        }
    }
}

TEST_F(LayoutTest, ATurnedWidgetIsDrawnTurnedAboutItsPivot) {
    Load(Canvas("HUD", Widget("Arrow", {600, 300}, {80, 80}, "",
                              Widget("Image", {0, 0}, {80, 80}, R"({"type": "Image"})")) +
                           ", " + Widget("Plain", {0, 0}, {10, 10}, R"({"type": "Image"})")));
    // (0, 180, 30): the arrow's own up turns to the screen direction (sin 30, cos 30), mirrored.
    Obj("HUD/Arrow").transform().SetLocalEulerAngles({0.0f, 180.0f, 30.0f});
    const std::vector<UiCanvasDraw> draw = CollectDrawList(world);
    ASSERT_EQ(draw.at(0).items.size(), 2u);
    const UiDrawItem& arrow = draw[0].items[0];
    // Its up axis turned 30 degrees clockwise: the image's turn (counter-clockwise) is -30 degrees.
    EXPECT_NEAR(arrow.turn, -glm::radians(30.0f), 1e-5f);
    EXPECT_TRUE(arrow.mirrored);                // the graphic shows mirrored
    EXPECT_NEAR(arrow.pivot.x, 600.0f, 1e-3f);  // the image inside turns with its holder
    EXPECT_NEAR(arrow.pivot.y, 300.0f, 1e-3f);
    EXPECT_EQ(draw[0].items[1].turn, 0.0f);
    EXPECT_FALSE(draw[0].items[1].mirrored);

    // A plain turn about the screen's normal is no mirror, and turns by its own angle.
    Obj("HUD/Arrow").transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    const UiDrawItem turned = CollectDrawList(world).at(0).items.at(0);
    EXPECT_NEAR(turned.turn, glm::radians(90.0f), 1e-5f);
    EXPECT_FALSE(turned.mirrored);
}

TEST_F(LayoutTest, DrawListHoldsVisibleWidgetsInHierarchyOrder) {
    world.screen() = {2560, 1440};
    Load(Canvas(
             "HUD",
             Widget("Back", {0, 0}, {1280, 720}, R"({"type": "Image", "color": [0, 0, 0, 0.5]})") + ", " +
                 Widget(
                     "Bar", {100, 100}, {200, 20},
                     R"({"type": "Image", "sprite": "bar", "imageType": "filled", "fillAmount": 0.25})",
                     Widget(
                         "Caption", {0, 0}, {200, 20},
                         R"({"type": "Text", "text": "10%", "fontSize": 18, "alignment": "middleCenter"})")) +
                 ", " + Widget("Hidden", {0, 0}, {10, 10}, R"({"type": "Image"})") + ", " +
                 Widget("Off", {0, 0}, {10, 10}, R"({"type": "Image", "enabled": false})")) +
         ", " + Canvas("Top", Widget("Badge", {0, 0}, {10, 10}, R"({"type": "Image"})"), 5) + ", " +
         Canvas("Low", Widget("Ground", {0, 0}, {10, 10}, R"({"type": "Image"})"), -1));
    Obj("HUD/Hidden").SetActive(false);

    const std::vector<UiCanvasDraw> draw = CollectDrawList(world);
    ASSERT_EQ(draw.size(), 3u);
    EXPECT_EQ(draw[0].items.at(0).object->name(), "Ground");
    EXPECT_EQ(draw[2].items.at(0).object->name(), "Badge");

    const std::vector<UiDrawItem>& items = draw[1].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].object->name(), "Back");
    EXPECT_EQ(items[0].color, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_TRUE(items[0].sprite.empty());

    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Image);
    EXPECT_EQ(items[1].sprite.name, "bar");
    EXPECT_FLOAT_EQ(items[1].fill, 0.25f);
    ExpectRect(items[1].rect, {200, 200}, {600, 240});
    ExpectRect(items[1].visibleRect, {200, 200}, {300, 240});

    EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[2].text, "10%");
    EXPECT_FLOAT_EQ(items[2].fontPixels, 36.0f);
    EXPECT_EQ(items[2].alignment, TextAlignment::MiddleCenter);
}

TEST(ImageFill, ClampsTheFillAndGrowsFromTheOrigin) {
    World world;
    Image& image = world.CreateObject("I").AddComponent<Image>();
    const Rect r{{10, 20}, {110, 220}};
    EXPECT_EQ(image.VisibleRect(r), r);  // a simple image ignores the fill amount
    image.fillAmount = 0.0f;
    EXPECT_EQ(image.VisibleRect(r), r);

    image.type = ImageType::Filled;
    const struct {
        FillMethod method;
        float amount;
        Rect expected;
    } cases[] = {
        {FillMethod::Horizontal, 0.5f, {{10, 20}, {60, 220}}},
        {FillMethod::Vertical, 0.5f, {{10, 20}, {110, 120}}},
        {FillMethod::Horizontal, 1.5f, r},
        {FillMethod::Horizontal, -1.0f, {{10, 20}, {10, 220}}},
        {FillMethod::Horizontal, std::nanf(""), {{10, 20}, {10, 220}}},
    };
    for (const auto& c : cases) {
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        EXPECT_EQ(image.VisibleRect(r), c.expected) << c.amount;
    }
}

}  // namespace
}  // namespace engine::test
