// The distance indicator: marker or arrow, the distance texts, the arrow's angle and the marker's place.
#include <cmath>

#include "ShopFixture.h"

namespace game::test {
namespace {

/// A camera at the origin looking along +z (60 degrees high, on a 1280 x 720 screen) and one target.
class GuidanceTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        world.screen() = {1280, 720};
        view = &Make("View");
        view->AddComponent<engine::Camera>().depth = 9.0f;
        target = &Make("Target");
        guidance->playerCamera = view;
        guidance->targetDestination = target;
    }
    void Aim(glm::vec3 at) {
        target->transform().SetPosition(at);
        world.Frame(0.02f);
    }
    bool Marker() const { return guidance->destinatonImage->object().activeSelf(); }
    bool Arrow() const { return guidance->arrowImage->object().activeSelf(); }
    const std::string& MarkerText() const { return guidance->distanceOnDestination_Text->text; }
    const std::string& ArrowText() const { return guidance->distanceWithArrow_Text->text; }
    /// Where the arrow's own up axis points on the screen.
    glm::vec2 ArrowUp() const {
        return glm::vec2(guidance->arrow2D_Object->transform().rotation() * glm::vec3(0, 1, 0));
    }

    engine::SceneObject* view = nullptr;
    engine::SceneObject* target = nullptr;
};

TEST_F(GuidanceTest, AMarkerWithTheDistanceWhileInViewAnArrowWhileOut) {
    const struct Case {
        const char* what;
        glm::vec3 at;
        bool inView;
        const char* text;
    } cases[] = {
        {"ahead, 10 units", {0, 0, 10}, true, "10m"},
        {"ahead, just under 3", {0, 0, 2.9f}, true, " "},
        {"ahead, exactly 3", {0, 0, 3}, true, "3m"},
        {"ahead but only 0.5 in front", {0, 0, 0.5f}, false, "0m"},
        {"right, at the camera's depth", {4, 0, 0}, false, "4m"},
        {"far above, within the width", {0, 100, 10}, true, "100m"},
        {"behind, 2.5 away", {0, 0, -2.5f}, false, "2m"},
        {"behind, 3.5 away", {0, 0, -3.5f}, false, "4m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Aim(c.at);
        EXPECT_EQ(Marker(), c.inView);
        EXPECT_EQ(Arrow(), !c.inView);
        EXPECT_EQ(guidance->distanceWithArrow_Text->object().activeSelf(), !c.inView);
        EXPECT_EQ(c.inView ? MarkerText() : ArrowText(), c.text);
    }
}

TEST_F(GuidanceTest, TheArrowTurnsFromAPointThreeUnitsAhead) {
    // 0.5 in front: lz - 3 is negative with lx 0, so the arrow points straight down.
    Aim({0, 0, 0.5f});
    EXPECT_NEAR(ArrowUp().x, 0.0f, 1e-5f);
    EXPECT_NEAR(ArrowUp().y, -1.0f, 1e-5f);
    // To the right at the camera's depth: atan2(4, -3), right and down.
    Aim({4, 0, 0});
    const float theta = std::atan2(4.0f, -3.0f);
    EXPECT_NEAR(ArrowUp().x, std::sin(theta), 1e-4f);
    EXPECT_NEAR(ArrowUp().y, std::cos(theta), 1e-4f);
    EXPECT_NEAR(guidance->arrow2D_Object->transform().localEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_TRUE(guidance->arrow2D_Object->activeSelf());  // only ever turned, never switched
}

TEST_F(GuidanceTest, TheMarkerStandsFiftyPixelsAboveTheTarget) {
    Aim({0, 0, 10});
    const glm::vec2 at =
        guidance->destinatonImage->object().GetComponent<engine::RectTransform>()->screenPosition();
    EXPECT_NEAR(at.x, 640.0f, 0.01f);
    EXPECT_NEAR(at.y, 360.0f + 50.0f, 0.01f);
    // Standing still it stays put; on a screen of another size it is placed again.
    world.Frame(0.02f);
    world.screen() = {640, 360};
    Aim({0, 0, 10});
    const glm::vec2 small =
        guidance->destinatonImage->object().GetComponent<engine::RectTransform>()->screenPosition();
    EXPECT_NEAR(small.x, 320.0f, 0.01f);
    EXPECT_NEAR(small.y, 180.0f + 50.0f, 0.01f);
    world.screen() = {1280, 720};
    Aim({0, 100, 10});  // far above: over the top edge
    EXPECT_GT(guidance->destinatonImage->object().GetComponent<engine::RectTransform>()->screenPosition().y,
              720.0f);
}

TEST_F(GuidanceTest, WithoutATargetACameraOrWithItsCameraOffNothingShows) {
    Aim({0, 0, 10});
    ASSERT_TRUE(Marker());
    auto nothing = [&] {
        return !Marker() && !Arrow() && !guidance->distanceWithArrow_Text->object().activeSelf() &&
               !guidance->distanceOnDestination_Text->object().activeSelf();
    };
    guidance->targetDestination = nullptr;
    world.Frame(0.02f);
    EXPECT_TRUE(nothing());
    guidance->targetDestination = target;
    guidance->playerCamera = nullptr;
    world.Frame(0.02f);
    EXPECT_TRUE(nothing());
    guidance->playerCamera = view;
    world.Destroy(*target);  // a target that is gone counts as none
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_TRUE(nothing());

    // Back with both: the marker and its text show again.
    guidance->targetDestination = &Make("Another");
    guidance->targetDestination->transform().SetPosition({0, 0, 10});
    world.Frame(0.02f);
    EXPECT_TRUE(Marker());
    EXPECT_TRUE(guidance->distanceOnDestination_Text->object().activeSelf());
    view->GetComponent<engine::Camera>()->SetEnabled(false);  // a close-up is shown instead
    world.Frame(0.02f);
    EXPECT_TRUE(nothing());
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

class DayGuidanceTest : public ShopFixture {};

TEST_F(DayGuidanceTest, TheDayPointsItAtTheVehicleFirstSeenThroughTheWalkersCamera) {
    EXPECT_EQ(guidance->targetDestination.get(), registry->GetCurrentVehicle());
    EXPECT_EQ(guidance->playerCamera.get(), registry->player_Camers.get());
}

}  // namespace
}  // namespace game::test
