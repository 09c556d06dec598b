#include "UiFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetTree.h"

namespace engine::test {
namespace {

class WidgetTreeTest : public UiTest {
protected:
    std::vector<std::string> Drawing() {
        std::vector<std::string> names;
        for (engine::Canvas* c : ActiveCanvases(world)) names.push_back(c->object().name());
        return names;
    }
    engine::Canvas& CanvasOf(std::string_view path) { return *Obj(path).GetComponent<engine::Canvas>(); }
};

using Names = std::vector<std::string>;

TEST_F(WidgetTreeTest, TheCanvasesThatDrawFollowCanvasesShownHiddenAddedAndDestroyedInSortThenSceneOrder) {
    Load(Canvas("A", Canvas("Inner", "")) + ", " + Canvas("B", "", -1) + ", " + Canvas("C", ""));
    EXPECT_EQ(Drawing(), (Names{"B", "A", "C"}));  // one inside another is part of it

    CanvasOf("A").SetEnabled(false);
    EXPECT_EQ(Drawing(), (Names{"B", "Inner", "C"}));
    Obj("A").SetActive(false);
    EXPECT_EQ(Drawing(), (Names{"B", "C"}));
    Obj("A").SetActive(true);
    CanvasOf("A").SetEnabled(true);
    EXPECT_EQ(Drawing(), (Names{"B", "A", "C"}));

    CanvasOf("C").sortOrder = -2;
    EXPECT_EQ(Drawing(), (Names{"C", "B", "A"}));

    SceneObject& d = world.CreateObject("D");
    d.AddComponent<engine::Canvas>();
    EXPECT_EQ(Drawing(), (Names{"C", "B", "A", "D"}));
    // Switched on after D but standing before it in the tree: ties go by the tree, not by the order
    // the canvases came.
    SceneObject& e = world.CreateObject("E", &Obj("B"));
    e.AddComponent<engine::Canvas>();
    CanvasOf("B").SetEnabled(false);
    EXPECT_EQ(Drawing(), (Names{"C", "A", "E", "D"}));
    CanvasOf("B").SetEnabled(true);

    world.Destroy(Obj("B"));
    Step();
    EXPECT_EQ(Drawing(), (Names{"C", "A", "D"}));
    d.SetParent(&Obj("C"));
    EXPECT_EQ(Drawing(), (Names{"C", "A"}));
    world.Destroy(CanvasOf("C"));
    EXPECT_EQ(Drawing(), (Names{"A", "D"}));  // going at the end of the frame, it draws no more
}

TEST_F(WidgetTreeTest, AWidgetsRectangleFollowsTheCanvasAndTheParentItIsUnder) {
    // Two canvases of different scale: the same widget measures differently under each.
    Load(R"({"name": "Small", "components": [{"type": "Canvas", "referenceResolution": [640, 360]}],
             "children": [)" +
         Widget("Panel", {100, 100}, {200, 200}, "", Widget("Button", {10, 10}, {50, 50})) + R"(]},
            {"name": "Big", "components": [{"type": "Canvas", "referenceResolution": [2560, 1440]}]})");
    const Rect under = RectOf("Small/Panel/Button");
    EXPECT_NEAR(under.min.x, 220.0f, 1e-3f);  // (100 + 10) at twice the reference
    EXPECT_NEAR(under.size().x, 100.0f, 1e-3f);

    SceneObject& button = Obj("Small/Panel/Button");
    button.SetParent(&Obj("Big"), false);
    const Rect moved = button.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(moved.min.x, 5.0f, 1e-3f);
    EXPECT_NEAR(moved.size().x, 25.0f, 1e-3f);

    // A canvas taken off and one put on above it: the rectangle follows at once.
    world.Destroy(CanvasOf("Big"));
    EXPECT_NEAR(button.GetComponent<RectTransform>()->ScreenRect().size().x, 50.0f, 1e-3f);
    Step();
    SceneObject& holder = world.CreateObject("Holder");
    engine::Canvas& scaled = holder.AddComponent<engine::Canvas>();
    scaled.referenceResolution = {320, 180};
    Obj("Big").SetParent(&holder, false);
    EXPECT_NEAR(button.GetComponent<RectTransform>()->ScreenRect().size().x, 200.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
