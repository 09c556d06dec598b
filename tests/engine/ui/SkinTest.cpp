/*
 * Checks the appearance that reaches the draw list: tint, shrinking and dimming of buttons, label
 * outlines, and corner, border and shade values. CollectDrawList turns the world into items
 * grouped by canvas, and the tests look items up by object name and compare their numbers.
 * Rectangles and widths come out in screen pixels, so two tests double the screen size to tell
 * pixels from canvas units.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDrawList.h"

namespace engine::test {
namespace {

using Type = PointerEvent::Type;

// Returns the first item whose object has this name, so names looked up here should be unique
// across the canvases. The reference points into draw, which must outlive it; do not pass a
// temporary list and keep the result. A missing item throws, which fails the test instead of
// returning something empty.
const UiDrawItem& ItemOf(const std::vector<UiCanvasDraw>& draw, std::string_view name) {
    for (const UiCanvasDraw& canvas : draw) {
        for (const UiDrawItem& item : canvas.items) {
            if (item.object->name() == name) return item;
        }
    }
    throw std::runtime_error("nothing drawn for " + std::string(name));
}

class SkinTest : public UiTest {};

TEST_F(SkinTest, AHeldButtonAndWhatItHoldsAreDrawnTintedAndSmallerUntilReleased) {
    Load(Canvas(
        "UI", Widget("Go", {100, 100}, {200, 100},
                     R"({"type": "Image", "color": [1, 0.5, 0, 1], "cornerRadius": 10}, {"type": "Button"})",
                     Widget("Icon", {50, 25}, {100, 50}, R"({"type": "Image"})")) +
                  ", " + Widget("Other", {400, 100}, {100, 100}, R"({"type": "Image"})")));
    // Each collected list is a separate vector, so this one keeps the untouched look for
    // comparison after later frames.
    const std::vector<UiCanvasDraw> before = CollectDrawList(world);

    // Go spans (100, 100) to (300, 200), so this is its centre. Icon, offset by (50, 25) inside
    // it, has the same centre, so the press lands on the child and still holds the button.
    input().QueuePointer(Type::Down, 0, {200, 150});
    Step();
    const std::vector<UiCanvasDraw> held = CollectDrawList(world);
    const UiDrawItem& face = ItemOf(held, "Go");
    const UiDrawItem& icon = ItemOf(held, "Icon");
    // Red is the channel to check on Go, since it starts at the full 1; green starts at 0.5 and
    // blue at 0.
    EXPECT_LT(face.color.r, 1.0f);
    EXPECT_LT(icon.color.g, 1.0f);
    // Shrunk about the button's centre (200, 150), the icon with it.
    EXPECT_LT(face.rect.size().x, 200.0f);
    EXPECT_NEAR(face.rect.center().x, 200.0f, 1e-3f);
    EXPECT_NEAR(face.rect.center().y, 150.0f, 1e-3f);
    EXPECT_LT(icon.rect.size().x, 100.0f);
    EXPECT_NEAR(icon.rect.center().x, 200.0f, 1e-3f);
    // The corner radius shrinks along with the rectangle, which keeps the shape in proportion.
    EXPECT_LT(face.cornerRadius, 10.0f);
    // What is not the button stays as it was.
    EXPECT_EQ(ItemOf(held, "Other").color, ItemOf(before, "Other").color);

    input().QueuePointer(Type::Up, 0, {200, 150});
    Step();
    const std::vector<UiCanvasDraw> after = CollectDrawList(world);
    // Exact equality is meant: one frame after the release nothing of the shrinking may be left.
    EXPECT_EQ(ItemOf(after, "Go").rect, ItemOf(before, "Go").rect);
    EXPECT_EQ(ItemOf(after, "Icon").color, ItemOf(before, "Icon").color);

    // Not interactable: dimmed, never pressed.
    Obj("UI/Go").GetComponent<Button>()->interactable = false;
    input().QueuePointer(Type::Down, 0, {200, 150});
    Step();
    const std::vector<UiCanvasDraw> dimmed = CollectDrawList(world);
    // Dimming shows in the alpha alone here; the unchanged rectangle proves that the press did not
    // take hold.
    EXPECT_LT(ItemOf(dimmed, "Go").color.a, 1.0f);
    EXPECT_EQ(ItemOf(dimmed, "Go").rect, ItemOf(before, "Go").rect);
}

TEST_F(SkinTest, LabelsAreOutlinedOnlyWhereTheOutlineStandsOutAndItScalesWithTheCanvas) {
    // Set before Load, because Load already runs a frame with this screen size.
    world.screen() = {2560, 1440};  // two pixels per canvas unit
    Load(Canvas("UI", Widget("Light", {0, 0}, {200, 50}, R"({"type": "Text", "text": "1000"})") + ", " +
                          Widget("Dark", {0, 60}, {200, 50},
                                 R"({"type": "Text", "text": "OK", "color": [0.1, 0.1, 0.1, 1]})") +
                          ", " +
                          Widget("LightOnLight", {0, 120}, {200, 50},
                                 R"({"type": "Text", "text": "a", "outlineColor": [0.9, 0.9, 0.9, 1]})") +
                          ", " +
                          Widget("DarkOnLight", {0, 180}, {200, 50},
                                 R"({"type": "Text", "text": "b", "color": [0, 0, 0, 0.5],
                                     "outlineColor": [1, 1, 1, 1], "outlineWidth": 1.5})") +
                          ", " +
                          Widget("None", {0, 240}, {200, 50},
                                 R"({"type": "Text", "text": "c", "outlineWidth": 0})")));
    const std::vector<UiCanvasDraw> draw = CollectDrawList(world);
    // Light gets the default outline, 4 pixels here and so 2 canvas units, and DarkOnLight gets
    // 1.5 * 2 = 3. Dark and LightOnLight expect 0 because text and outline are too close in
    // brightness, and None because its own width is 0.
    const struct {
        const char* name;
        float pixels;
    } cases[] = {
        {"Light", 4.0f}, {"Dark", 0.0f}, {"LightOnLight", 0.0f}, {"DarkOnLight", 3.0f}, {"None", 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ItemOf(draw, c.name).outlinePixels, c.pixels) << c.name;
    // A half-transparent label has a half-transparent outline.
    EXPECT_FLOAT_EQ(ItemOf(draw, "DarkOnLight").outlineColor.a, 0.5f);
}

TEST_F(SkinTest, CornersScaleWithTheCanvasAndNeverExceedHalfTheShorterSide) {
    world.screen() = {2560, 1440};
    // The values cover normal, too large and negative input.
    Load(Canvas("UI",
                Widget("Panel", {0, 0}, {300, 200}, R"({"type": "Image", "cornerRadius": 20,
                                                           "borderWidth": 2, "shade": 3})") +
                    ", " + Widget("Knob", {0, 0}, {100, 60}, R"({"type": "Image", "cornerRadius": 500})") +
                    ", " +
                    Widget("Odd", {0, 0}, {100, 60},
                           R"({"type": "Image", "cornerRadius": -4, "borderWidth": -1, "shade": -2})")));
    const std::vector<UiCanvasDraw> draw = CollectDrawList(world);
    const UiDrawItem& panel = ItemOf(draw, "Panel");
    // Lengths double with the canvas, 20 to 40 and 2 to 4, but shade is a plain factor: it is not
    // scaled, and 3 is cut to 1.
    EXPECT_FLOAT_EQ(panel.cornerRadius, 40.0f);
    EXPECT_FLOAT_EQ(panel.borderWidth, 4.0f);
    EXPECT_FLOAT_EQ(panel.shade, 1.0f);
    EXPECT_FLOAT_EQ(ItemOf(draw, "Knob").cornerRadius, 60.0f);  // a pill: half of 120 pixels
    const UiDrawItem& odd = ItemOf(draw, "Odd");
    // Negative input is cut to exactly zero, not scaled to -8 or -2.
    EXPECT_EQ(odd.cornerRadius, 0.0f);
    EXPECT_EQ(odd.borderWidth, 0.0f);
    EXPECT_EQ(odd.shade, 0.0f);
}

}  // namespace
}  // namespace engine::test
