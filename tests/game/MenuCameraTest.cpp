// The flying menu camera: its views' title and back-button table and its eased flight.
#include "GameFixture.h"
#include "engine/ui/Image.h"
#include "game/frontend/MainMenuCameraControl.h"

namespace game::test {
namespace {

class MenuCamera : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        camera = &Make("Camera").AddComponent<MainMenuCameraControl>();
        // The bound is inclusive, so there are eleven views, 0 to 10. Views and title sprites are
        // pushed in step because one number indexes both. View 3, for example, stands at (30, 5,
        // -6), is turned to 90 degrees and has the title "title_3".
        for (int v = 0; v <= 10; ++v) {
            engine::SceneObject& view = Make(("View" + std::to_string(v)).c_str());
            view.transform().SetPosition({v * 10.0f, 5.0f, -v * 2.0f});
            view.transform().SetEulerAngles({10.0f, v * 30.0f, 0.0f});
            camera->views.items().push_back(&view);
            camera->titleSprites.items().push_back({"title_" + std::to_string(v)});
        }
        camera->sceneTitle_Image = &Make("Title").AddComponent<engine::Image>();
        camera->backButton = &Make("Back");
        camera->transitionSpeed = 2.5f;
        // The views, sprites, title image and back button must be filled in before this frame,
        // because starting already moves the camera to view 0 and shows "title_0".
        world.Frame(0.0f);  // starts the camera
    }
    bool TitleShown() { return camera->sceneTitle_Image->object().activeSelf(); }
    bool BackShown() { return camera->backButton->activeSelf(); }

    MainMenuCameraControl* camera = nullptr;
};

TEST_F(MenuCamera, ItStartsOnTheMainMenuViewWithItsTitleAndNoBackButton) {
    EXPECT_EQ(camera->currentView.get(), camera->views[0].get());
    EXPECT_EQ(camera->sceneTitle_Image->sprite.name, "title_0");
    EXPECT_FALSE(BackShown());
}

TEST_F(MenuCamera, ViewZeroShowsTheTitleOnlyViewsOneTwoAndTenShowNeitherAndTheRestBoth) {
    // The order mixes the three cases so that parts must be shown again as well as hidden: 3 to 0
    // drops the back button, 0 to 1 drops the title, and 1 to 4 brings both back.
    for (int v : {3, 0, 1, 4, 2, 5, 6, 10, 7, 8, 9}) {
        camera->MoveToTarget(v);
        const bool plain = v == 1 || v == 2 || v == 10;
        EXPECT_EQ(camera->currentView.get(), camera->views[v].get()) << v;
        EXPECT_EQ(camera->sceneTitle_Image->sprite.name, "title_" + std::to_string(v)) << v;
        EXPECT_EQ(TitleShown(), !plain) << v;
        EXPECT_EQ(BackShown(), !plain && v != 0) << v;
    }
}

TEST_F(MenuCamera, EachStepCoversTheSameShareOfTheWayAndTurnsTheShortWayRound) {
    engine::Transform& t = camera->transform();
    t.SetPosition({0, 0, 0});
    t.SetEulerAngles({0, 350, 0});
    engine::SceneObject& target = *camera->views[4];
    target.transform().SetPosition({100, 0, 0});
    target.transform().SetEulerAngles({0, 10, 0});
    camera->MoveToTarget(4);
    // With a share of 0.05 the first step reaches x = 5 and 351 degrees. The second covers 0.05 of
    // the remaining 95 and reaches 9.75.
    const float share = world.time().fixedDeltaTime * camera->transitionSpeed;  // 0.05 of what is left
    world.Frame(0.02f);
    EXPECT_NEAR(t.position().x, 100.0f * share, 1e-3f);
    EXPECT_NEAR(t.eulerAngles().y, 350.0f + 20.0f * share, 1e-2f);  // through 0, not back through 180
    world.Frame(0.02f);
    EXPECT_NEAR(t.position().x, 100.0f * (1 - (1 - share) * (1 - share)), 1e-3f);
    // Each step leaves 0.95 of the distance, so the camera closes in on the target without a fixed
    // arrival time; after 600 more steps the rest is far below the tolerance.
    for (int i = 0; i < 600; ++i) world.Frame(0.02f);
    EXPECT_NEAR(t.position().x, 100.0f, 1e-2f);
    EXPECT_NEAR(t.eulerAngles().y, 10.0f, 1e-2f);
}

TEST(MenuCameraAngles, LerpAngleWrapsTheDifferenceIntoAHalfTurnAndClampsT) {
    // The difference of -340 wraps to +20, and half of it gives 360: the result is not folded back
    // to 0.
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
    EXPECT_FLOAT_EQ(LerpAngle(0.0f, 90.0f, -1.0f), 0.0f);
    // 270 wraps to -90, so even a full step returns -90, the same direction under another number.
    EXPECT_FLOAT_EQ(LerpAngle(0.0f, 270.0f, 1.0f), -90.0f);
}

}  // namespace
}  // namespace game::test
