// The bicycle's on-screen panel: the rider's commands it writes, the reverse button's picture at rest
// and on the move (the speed read from the bicycle on the engine's physics), a panel beside a vehicle
// that is no bicycle, and the rider shown on the saddle while the bicycle is ridden.
#include <cmath>

#include "GameFixture.h"
#include "engine/kit/vehicles/BicycleController.h"
#include "engine/kit/vehicles/RiderInput.h"
#include "engine/kit/vehicles/VehiclesModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GameManager.h"
#include "game/vehicles/RiderFigure.h"
#include "game/vehicles/keyboardControls.h"

namespace game::test {
namespace {

class TwoWheelerControls : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::InstallPhysics(world);
        engine::InstallKitVehicles(world);
        // Floating without gravity: the speed is what the test gives it.
        engine::SceneObject& bike = Make("Bicycle");
        body = &bike.AddComponent<engine::RigidBody>();
        body->mass = 90.0f;
        body->useGravity = false;
        bike.AddComponent<engine::BoxCollider>().size = {0.3f, 0.6f, 1.4f};
        bicycle = &bike.AddComponent<engine::BicycleController>();
        engine::SceneObject& hub = Make("ctrlHub", &bike);
        rider = &hub.AddComponent<engine::RiderInput>();
        rider->useKeys = false;

        registry = &Registry({&bike});

        engine::SceneObject& panel = Make("Panel");
        controls = &panel.AddComponent<keyboardControls>();
        controls->ctrlHub = &hub;
        picture = &Make("ReverseButton", &panel).AddComponent<engine::Image>();
        picture->sprite.name = "reverse_red";
        controls->reveseImage = picture;
        controls->redReverse.name = "reverse_red";
        controls->greenReverse.name = "reverse_green";
        world.Frame(0.02f);  // starts the panel and attaches the bicycle
        engine::Log::Clear();
    }
    GameManager& Registry(std::vector<engine::SceneObject*> vehicles) {
        engine::SceneObject& o = Make("GameManager");
        o.SetActive(false);
        GameManager& gm = o.AddComponent<GameManager>();
        for (engine::SceneObject* v : vehicles) gm.Vehicles.items().push_back(v);
        gm.player.items().push_back(&Make("Player"));
        o.SetActive(true);
        return gm;
    }
    /// Gives the bicycle exactly `kmh` on its speed readout.
    void Speed(float kmh) {
        float v = kmh / 3.6f;
        body->SetVelocity({0.0f, 0.0f, v});
        for (int i = 0; i < 8 && bicycle->currentSpeed() != kmh; ++i) {
            v = std::nextafter(v, bicycle->currentSpeed() < kmh ? 1.0f : -1.0f);
            body->SetVelocity({0.0f, 0.0f, v});
        }
        ASSERT_EQ(bicycle->currentSpeed(), kmh);
    }

    engine::RigidBody* body = nullptr;
    engine::BicycleController* bicycle = nullptr;
    engine::RiderInput* rider = nullptr;
    GameManager* registry = nullptr;
    keyboardControls* controls = nullptr;
    engine::Image* picture = nullptr;
};

TEST_F(TwoWheelerControls, TheRaceButtonClearsReverseAndPedalsJustShortOfFull) {
    ASSERT_EQ(controls->rider(), rider);
    rider->reverse = true;
    controls->RaceButton_OnClick(1.0f);
    EXPECT_FALSE(rider->reverse);
    EXPECT_EQ(rider->Vertical, 1.0f / 1.112f);
    EXPECT_NEAR(rider->Vertical, 0.8992806f, 1e-7f);
    rider->reverse = true;
    controls->RaceButton_OnClick(0.0f);  // the release stops pedalling and leaves reverse off too
    EXPECT_EQ(rider->Vertical, 0.0f);
    EXPECT_FALSE(rider->reverse);
}

TEST_F(TwoWheelerControls, TheSteeringButtonsWriteOneFieldAndTheLastCallWins) {
    controls->RightButton_OnClcik(1.0f);
    EXPECT_EQ(rider->Horizontal, 1.0f);
    controls->LeftButton_OnClcik(-1.0f);
    EXPECT_EQ(rider->Horizontal, -1.0f);
    controls->RightButton_OnClcik(0.0f);  // right let go while left is still held
    EXPECT_EQ(rider->Horizontal, 0.0f);
}

TEST_F(TwoWheelerControls, AtRestEachReverseCallSwitchesThePictureGreenFirstWhateverItsValue) {
    controls->ReverseButton_OnClick(true);
    EXPECT_TRUE(rider->reverse);
    EXPECT_EQ(picture->sprite.name, "reverse_green");
    controls->ReverseButton_OnClick(false);
    EXPECT_FALSE(rider->reverse);
    EXPECT_EQ(picture->sprite.name, "reverse_red");
    controls->ReverseButton_OnClick(false);
    EXPECT_EQ(picture->sprite.name, "reverse_green");
}

// The speed is rounded, an exact half to the even neighbour: 0.5 counts as standing still, 0.6 does not.
TEST_F(TwoWheelerControls, ThePictureSwitchesAtHalfAKilometreAnHourButNotAboveWhileReverseIsSetEither) {
    struct Case {
        float kmh;
        bool switches;
    };
    for (const Case& c :
         {Case{0.5f, true}, Case{-0.5f, true}, Case{0.6f, false}, Case{-0.6f, false}, Case{12.0f, false}}) {
        const std::string before = picture->sprite.name;
        rider->reverse = false;
        Speed(c.kmh);
        controls->ReverseButton_OnClick(true);
        EXPECT_TRUE(rider->reverse) << c.kmh;
        EXPECT_EQ(picture->sprite.name != before, c.switches) << c.kmh;
    }
}

TEST_F(TwoWheelerControls, BesideAVehicleThatIsNoBicycleReverseDoesNothingButSaySo) {
    engine::SceneObject& car = Make("Car");
    registry->currentVehicle = &car;
    controls->ReverseButton_OnClick(true);
    EXPECT_FALSE(rider->reverse);
    EXPECT_EQ(picture->sprite.name, "reverse_red");
    EXPECT_EQ(engine::Log::Count("Reverse: the current vehicle is no bicycle"), 1u);
    controls->RaceButton_OnClick(1.0f);  // the other buttons still write the record
    EXPECT_NEAR(rider->Vertical, 0.8992806f, 1e-7f);
}

TEST_F(TwoWheelerControls, TheRiderSitsOnTheSaddleOnlyWhileTheRidingControlsAreShown) {
    engine::SceneObject& figure = Make("Rider", &bicycle->object());
    figure.SetActive(false);
    RiderFigure& seat = bicycle->object().AddComponent<RiderFigure>();
    seat.rider = &figure;
    seat.controls = &controls->object();
    controls->object().SetActive(false);
    world.Frame(0.02f);
    EXPECT_FALSE(figure.activeSelf());
    controls->object().SetActive(true);
    world.Frame(0.02f);
    EXPECT_TRUE(figure.activeSelf());
    controls->object().SetActive(false);
    world.Frame(0.02f);
    EXPECT_FALSE(figure.activeSelf());
}

}  // namespace
}  // namespace game::test
