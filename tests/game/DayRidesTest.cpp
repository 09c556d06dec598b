// The day's ride: which vehicle, controls and camera the registry takes for the day in play.
#include "GameFixture.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DayRides.h"
#include "game/gameplay/GameManager.h"

namespace game::test {
namespace {

// Builds a registry already wired to the car and lets DayRides replace that wiring for the day in
// play. The vehicles differ from day to day, so a test reads both what the registry now holds and
// which objects are left active.
class DayRidesTest : public GameFixture {
protected:
    struct Ride {
        engine::SceneObject* vehicle;
        engine::SceneObject* controls;
        engine::SceneObject* camera;
    };
    Ride MakeRide(const char* name) {
        Ride r{&Make(name), &Make((std::string(name) + "Controls").c_str()),
               &Make((std::string(name) + "Camera").c_str())};
        // All three parts start hidden, so any that is active later was switched on by the code
        // under test or, for the car, by Create.
        for (engine::SceneObject* o : {r.vehicle, r.controls, r.camera}) o->SetActive(false);
        return r;
    }
    /// The registry of a gameplay scene created on day `day`, whose days take car, bicycle, car, copter.
    void Create(int day) {
        GameConstants::levelNo = day;
        car = MakeRide("Car");
        bicycle = MakeRide("Bicycle");
        copter = MakeRide("Volocopter");
        car.vehicle->SetActive(true);  // the scene may leave one standing; another day puts it away
        engine::SceneObject& o = Make("GameManager");
        // Kept inactive until the days, the dialog text and the registry are filled in, so that
        // both components wake with complete data.
        o.SetActive(false);
        DayRides& rides = o.AddComponent<DayRides>();
        gm = &o.AddComponent<GameManager>();
        rides.registry = gm;
        // Entry d - 1 belongs to day d, so the car serves days 1 and 3, the bicycle day 2 and the
        // copter day 4.
        for (const Ride& r : {car, bicycle, car, copter}) {
            rides.days.items().push_back({r.vehicle, r.controls, r.camera, r.vehicle->name() + " there"});
        }
        rides.days[2].objective.clear();  // a day without one keeps the dialog's own
        body = &Make("Body").AddComponent<engine::Text>();
        body->text = "Go to the mall";
        rides.objectiveBody = body;
        gm->Vehicles.items().push_back(car.vehicle);
        gm->vehicles_UI = car.controls;
        gm->vehicles_Camers = car.camera;
        gm->player.items().push_back(&Make("Player"));
        o.SetActive(true);
    }

    Ride car{}, bicycle{}, copter{};
    GameManager* gm = nullptr;
    engine::Text* body = nullptr;
};

TEST_F(DayRidesTest, TheDaysRideBecomesTheRegistrysVehicleWithItsControlsAndCameraAndTheOthersLeave) {
    Create(4);
    EXPECT_EQ(gm->GetCurrentVehicle(), copter.vehicle);
    EXPECT_EQ(gm->Vehicles[0].get(), copter.vehicle);
    EXPECT_TRUE(copter.vehicle->activeSelf());
    EXPECT_FALSE(car.vehicle->activeSelf());
    EXPECT_FALSE(bicycle.vehicle->activeSelf());
    // The registry was wired to the car's controls and camera. Showing them through it proves that
    // they were exchanged for the copter's, and the car's must stay off.
    gm->Vehicle_UI(true);
    gm->Vehicle_Camera(true);
    EXPECT_TRUE(copter.controls->activeSelf());
    EXPECT_TRUE(copter.camera->activeSelf());
    EXPECT_FALSE(car.controls->activeSelf());
    EXPECT_FALSE(car.camera->activeSelf());
    EXPECT_EQ(body->text, "Volocopter there");
}

TEST_F(DayRidesTest, AVehicleSharedByTwoDaysStaysOnEitherDay) {
    for (int day : {1, 3}) {
        // Create refills the rides, the registry and the body text after the scene is cleared, so
        // no pointer from the previous day is used.
        world.ClearScene();
        Create(day);
        EXPECT_EQ(gm->GetCurrentVehicle(), car.vehicle) << day;
        // On day 3 the day 1 entry also names the car. Putting away the vehicles of other days
        // without regard to sharing would hide the one in use.
        EXPECT_TRUE(car.vehicle->activeSelf()) << day;
        EXPECT_FALSE(bicycle.vehicle->activeSelf()) << day;
        EXPECT_FALSE(copter.vehicle->activeSelf()) << day;
        EXPECT_EQ(body->text, day == 1 ? "Car there" : "Go to the mall") << day;
    }
    world.ClearScene();
    Create(2);
    EXPECT_EQ(gm->GetCurrentVehicle(), bicycle.vehicle);
    EXPECT_FALSE(car.vehicle->activeSelf());
}

}  // namespace
}  // namespace game::test
