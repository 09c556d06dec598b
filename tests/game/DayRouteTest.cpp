#include "DayFixture.h"
#include "engine/render/Camera.h"
#include "game/gameplay/DayRoute.h"

namespace game::test {
namespace {

/// The day's route on the day's object: the car, its camera, the mall's parking point and a doorstep.
class DayRouteTest : public DayFixture {
protected:
    void SetUp() override {
        DayFixture::SetUp();
        car = &Vehicle("Car", {0.0f, 0.6f, 5.0f});
        engine::SceneObject& camera = Make("VehicleCamera");
        camera.AddComponent<engine::Camera>();
        camera.SetActive(false);
        registry->vehicles_Camers = &camera;
        play->carEnterButton = &Make("CarEnterButton");
        play->carExitButton = &Make("CarExitButton");
        parking = &Make("ParkingPoint");
        play->parkingPoint = parking;
        registry->mallParking = parking;
        doorstep = &Make("Doorstep");
        arrow = &Make("GuideArrow");
        arrowBody = &Make("Body", arrow);
    }
    DayRoute& Route(bool delivers, bool withArrow) {
        engine::SceneObject& o = Make("Route", play->LevelsObject[0].get());
        o.SetActive(false);
        DayRoute& r = o.AddComponent<DayRoute>();
        if (delivers) r.destination = doorstep;
        if (withArrow) r.guideArrow = arrow;
        r.arrowHeight = 3.0f;
        o.SetActive(true);
        world.Frame(1.0f / 60.0f);  // the day's objects start
        return r;
    }

    engine::SceneObject* car = nullptr;
    engine::SceneObject* parking = nullptr;
    engine::SceneObject* doorstep = nullptr;
    engine::SceneObject* arrow = nullptr;
    engine::SceneObject* arrowBody = nullptr;
};

TEST_F(DayRouteTest, ADeliveryDayPointsTheDriverAtItsDoorstepAndClosesTheMallsParking) {
    Route(true, true);
    EXPECT_FALSE(parking->activeSelf());
    EXPECT_EQ(arrow->parent(), car);
    EXPECT_EQ(arrow->transform().localPosition(), glm::vec3(0.0f, 3.0f, 0.0f));
    Ok();
    play->CarEnterButton_OnClick();
    EXPECT_EQ(guidance->targetDestination.get(), doorstep);
}

// The arrow over the vehicle shows only while the player drives; once the chain has switched the arrow
// off at the end of its route, getting in again does not bring it back.
TEST_F(DayRouteTest, TheGuideArrowShowsOnlyWhileThePlayerDrives) {
    Route(true, true);
    Ok();
    EXPECT_TRUE(arrow->activeInHierarchy());
    EXPECT_FALSE(arrowBody->activeInHierarchy());
    play->CarEnterButton_OnClick();
    EXPECT_TRUE(arrowBody->activeInHierarchy());
    play->CarExitButton_OnClick();
    EXPECT_FALSE(arrowBody->activeInHierarchy());
    arrow->SetActive(false);  // the route is done
    play->CarEnterButton_OnClick();
    EXPECT_FALSE(arrowBody->activeInHierarchy());
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(DayRouteTest, AShoppingDayLeadsToTheMallsParkingPoint) {
    Route(false, false);
    EXPECT_TRUE(parking->activeSelf());
    EXPECT_EQ(arrow->parent(), nullptr);
    Ok();
    play->CarEnterButton_OnClick();
    EXPECT_EQ(guidance->targetDestination.get(), parking);
}

}  // namespace
}  // namespace game::test
