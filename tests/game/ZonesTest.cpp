/*
 * Checks how a vehicle in a zone ends the day: a delivery zone completes it once the vehicle
 * inside is at rest, a water zone fails it on contact, and the outcome follows about a second
 * after the zone fires. Two plain tests cover the rules for rest and for tags; the others place
 * zones and vehicles, step the world and read the shared flags in GameConstants, the log, the
 * title and the saved cash. isGameStarted falls when a zone fires and isGameOver rises when the
 * outcome arrives, and several tests act in the time between.
 */
#include <cmath>

#include "DayFixture.h"
#include "engine/core/Numeric.h"
#include "game/gameplay/VehicleKind.h"

namespace game::test {
namespace {

// One row of the rest table; the sign of the speed is its direction.
struct RestCase {
    VehicleKind kind;
    float speed;
    bool atRest;
};

// Half to even takes 0.5 and -0.5 to 0, where rounding away from zero would give 1 and -1 and keep
// the car moving; 1.5 goes to 2. Cutting takes 0.9 and -0.99 to 0, so a motorbike rests anywhere
// strictly between -1 and 1.
TEST(VehicleAtRest, BicyclesAndCarsRoundHalfToEvenMotorbikesCutTheFraction) {
    const RestCase cases[] = {
        {VehicleKind::Car, 0.5f, true},         {VehicleKind::Car, 0.6f, false},
        {VehicleKind::Car, -0.5f, true},        {VehicleKind::Car, -0.6f, false},
        {VehicleKind::Car, 1.5f, false},        {VehicleKind::Bicycle, 0.5f, true},
        {VehicleKind::Bicycle, 0.6f, false},    {VehicleKind::Motorbike, 0.9f, true},
        {VehicleKind::Motorbike, -0.99f, true}, {VehicleKind::Motorbike, 1.0f, false},
        {VehicleKind::Motorbike, -1.0f, false},
    };
    for (const RestCase& c : cases)
        EXPECT_EQ(AtRest(c.kind, c.speed), c.atRest) << static_cast<int>(c.kind) << " at " << c.speed;
}

// Case matters, and a tag that names no kind gives an empty result, which tests as false.
TEST(VehicleAtRest, OnlyTheThreeVehicleTagsNameAKind) {
    EXPECT_EQ(VehicleKindOfTag("PRO"), VehicleKind::Bicycle);
    EXPECT_EQ(VehicleKindOfTag("MSK"), VehicleKind::Motorbike);
    EXPECT_EQ(VehicleKindOfTag("RCC"), VehicleKind::Car);
    for (const char* other : {"Player", "cart", "Untagged", "rcc", ""}) EXPECT_FALSE(VehicleKindOfTag(other));
}

class ZonesTest : public DayFixture {
protected:
    void SetUp() override {
        DayFixture::SetUp();
        Ok();
        // Cleared last, so that the message counts start after the day's own setup.
        engine::Log::Clear();
    }
    /// Rolls the vehicle forward at `metresPerSecond`, no pedal pressed, so it slows down by itself.
    void Roll(engine::SceneObject& vehicle, float metresPerSecond) {
        // Replaces the whole velocity along world +z, whichever way the vehicle faces.
        vehicle.GetComponent<engine::RigidBody>()->SetVelocity({0.0f, 0.0f, metresPerSecond});
    }
    /// The day's vehicle standing still inside the zone.
    engine::SceneObject& CarStandingIn(glm::vec3 at) {
        // Placed 0.6 m above the given point and left to drop for a second. A zone already at that
        // point may therefore have fired by the time this returns.
        engine::SceneObject& car = Vehicle("Car", at + glm::vec3(0.0f, 0.6f, 0.0f));
        Steps(1.0f);  // settles on its springs
        return car;
    }
    size_t Completions() const { return engine::Log::Count("Calling Level Complete"); }
};

TEST_F(ZonesTest, ACarEnteringAtSpeedCompletesOnTheFirstStepItsSpeedRoundsToZero) {
    // Centred on z = 10 and 12 m long, so it reaches from z = 4 to 16. The car starts 8 m before
    // its near edge.
    ZoneAt<DeliveryDestination>("Doorstep", {0.0f, 1.0f, 10.0f}, {6.0f, 3.0f, 12.0f});
    engine::SceneObject& car = Vehicle("Car", {0.0f, 0.6f, -4.0f});
    Steps(0.5f);
    Roll(car, 12.0f);
    const auto& controller = *car.GetComponent<engine::CarController>();
    bool wasMoving = false;
    int steps = 0;
    // Single frames, so the speed can be read after each one; 400 of them give the car 8 s to come
    // to rest.
    for (; steps < 400 && Completions() == 0; ++steps) {
        world.Frame(0.02f);
        const float speed = controller.currentSpeed();
        if (Completions() == 0) {
            // Remembers that the car really rolled, so that one which stood still throughout
            // cannot pass.
            wasMoving = wasMoving || engine::RoundToInt(speed) != 0;
            // Slower each step but not yet at rest, or not yet in the zone.
            EXPECT_TRUE(engine::RoundToInt(speed) != 0 || car.transform().position().z < 4.0f) << speed;
        } else {
            EXPECT_EQ(engine::RoundToInt(speed), 0) << speed;
        }
    }
    ASSERT_EQ(Completions(), 1u);
    EXPECT_TRUE(wasMoving);
    EXPECT_GT(car.transform().position().z, 4.0f);  // came to rest inside, not before the zone
    EXPECT_FALSE(GameConstants::isGameStarted);
    EXPECT_FALSE(GameConstants::isGameOver);  // the day completes a second later

    // 0.9 s and then 0.2 s more bracket the delay of one second: nothing at 0.9, the outcome by
    // 1.1.
    Steps(0.9f);
    EXPECT_FALSE(GameConstants::isGameOver);
    Steps(0.2f);
    EXPECT_TRUE(GameConstants::levelComplete);
    EXPECT_EQ(Title(), "Level Complate");
    // The 1000 the day began with plus a reward of 500.
    EXPECT_EQ(store->GetInt(key::cash), 1000 + 500);
    Steps(2.0f);
    EXPECT_EQ(Completions(), 1u);  // once per completion, though the car stays in the zone
    EXPECT_EQ(engine::Log::Count("On Level Complete: 1"), 1u);
}

TEST_F(ZonesTest, AMotorbikeCountsAsAtRestOnceItsSpeedIsBelowOneKmh) {
    ZoneAt<DeliveryDestination>("Doorstep", {0.0f, 1.0f, 10.0f}, {6.0f, 3.0f, 12.0f});
    engine::SceneObject& bike = Vehicle("Motorbike", {0.0f, 0.6f, 0.0f});
    Steps(0.5f);
    Roll(bike, 12.0f);
    const auto& controller = *bike.GetComponent<engine::MotorbikeController>();
    // Speeds after the last two frames. One at or above 1 followed by one below it shows that the
    // zone fired on the first frame that allowed it.
    float before = 0.0f, at = 0.0f;
    for (int i = 0; i < 400 && Completions() == 0; ++i) {
        before = at;
        world.Frame(0.02f);
        at = controller.currentSpeed();
    }
    ASSERT_EQ(Completions(), 1u) << at << " at z " << bike.transform().position().z;
    EXPECT_LT(std::abs(at), 1.0f);
    EXPECT_GE(std::abs(before), 1.0f);
}

TEST_F(ZonesTest, ATaggedBodyWhoseKindTheVehicleHasNoControllerForIsNeverAtRest) {
    ZoneAt<DeliveryDestination>("Doorstep", {0.0f, 1.0f, 10.0f}, {6.0f, 3.0f, 12.0f});
    Vehicle("Car", {0.0f, 0.6f, -10.0f});  // the day's car stands still, outside
    // Has the motorbike's tag and a body standing in the zone, but no motorbike controller to give
    // a speed. That has to count as not at rest, not as a speed of zero, and without logging a
    // fault.
    engine::SceneObject& bikeLike = Make("MotorbikeShaped");
    bikeLike.SetTag("MSK");
    // Kinematic, so it stays at the zone's centre without falling or being pushed.
    bikeLike.AddComponent<engine::RigidBody>().isKinematic = true;
    Box(bikeLike, {0.5f, 1.0f, 1.5f}, {0.0f, 0.5f, 10.0f});
    Steps(2.0f);
    EXPECT_EQ(Completions(), 0u);
    EXPECT_TRUE(GameConstants::isGameStarted);
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

TEST_F(ZonesTest, TheWalkingPlayerAndTheCartInAZoneChangeNothing) {
    Vehicle("Car", {0.0f, 0.6f, -10.0f});
    ZoneAt<DeliveryDestination>("Doorstep", {5.0f, 1.0f, 5.0f}, {4.0f, 3.0f, 4.0f});
    ZoneAt<WaterCollider>("Water", {-5.0f, 1.0f, 5.0f}, {4.0f, 3.0f, 4.0f});
    engine::SceneObject& walker = *registry->player[0];
    for (glm::vec3 at : {glm::vec3(5.0f, 0.0f, 5.0f), glm::vec3(-5.0f, 0.0f, 5.0f)}) {
        walker.transform().SetPosition(at);
        // One metre further along z, still inside, since both zones reach from z = 3 to 7.
        cartObject->transform().SetPosition(at + glm::vec3(0.0f, 0.0f, 1.0f));
        // Longer than the one-second delay, so an outcome set off by mistake would show up in the
        // checks below.
        Steps(1.5f);
    }
    EXPECT_EQ(Completions(), 0u);
    EXPECT_TRUE(GameConstants::isGameStarted);
    EXPECT_FALSE(GameConstants::levelFailed);
    EXPECT_FALSE(GameConstants::isGameOver);
}

TEST_F(ZonesTest, AVehicleInTheWaterFailsTheDayASecondLater) {
    ZoneAt<WaterCollider>("River", {0.0f, 0.5f, 0.0f}, {8.0f, 2.0f, 8.0f});
    Vehicle("Car", {0.0f, 0.6f, 0.0f});
    // Water does not wait for the vehicle to rest: the failed flag is up within 0.1 s, while
    // isGameOver waits out the second.
    Steps(0.1f);
    EXPECT_TRUE(GameConstants::levelFailed);
    EXPECT_FALSE(GameConstants::isGameStarted);
    EXPECT_FALSE(GameConstants::isGameOver);
    Steps(1.0f);
    EXPECT_TRUE(GameConstants::isGameOver);
    EXPECT_EQ(Title(), "LEVEL FAILED!");
    EXPECT_EQ(result->missionReward_Text->text, "0");
    // A failed day pays nothing and takes nothing away.
    EXPECT_EQ(store->GetInt(key::cash), 1000);
    EXPECT_EQ(engine::Log::Count("levelFail"), 1u);
}

TEST_F(ZonesTest, AVehicleInTheWaterAfterTheDayIsCompleteChangesNothing) {
    // 30 m off, so the car cannot touch the water before the day is complete.
    engine::SceneObject& river = ZoneAt<WaterCollider>("River", {0.0f, 0.5f, 30.0f}, {8.0f, 2.0f, 8.0f});
    engine::SceneObject& car = CarStandingIn({0.0f, 0.0f, 0.0f});
    result->LevelComplete();
    car.transform().SetPosition(river.transform().position() + glm::vec3(0.0f, 0.2f, 0.0f));
    Steps(2.0f);
    EXPECT_FALSE(GameConstants::levelFailed);
    EXPECT_EQ(Title(), "Level Complate");
    EXPECT_EQ(engine::Log::Count("levelFail"), 0u);
}

// A zone fires, then the player pauses and resumes within the second before the outcome: resuming sets
// the day in play again while the vehicle is still in the zone. The outcome still comes once.
struct DoubleFireCase {
    const char* name;
    bool water;
    // googletest finds this by argument lookup and prints the case by name instead of as raw
    // bytes.
    friend void PrintTo(const DoubleFireCase& c, std::ostream* os) { *os << c.name; }
};

class ZonePauseResume : public ZonesTest, public ::testing::WithParamInterface<DoubleFireCase> {};

TEST_P(ZonePauseResume, InsideTheSecondBeforeTheOutcomeStillAppliesItOnce) {
    if (GetParam().water) {
        ZoneAt<WaterCollider>("River", {0.0f, 1.0f, 0.0f}, {8.0f, 3.0f, 8.0f});
    } else {
        ZoneAt<DeliveryDestination>("Doorstep", {0.0f, 1.0f, 0.0f}, {8.0f, 3.0f, 8.0f});
    }
    CarStandingIn({0.0f, 0.0f, 0.0f});
    ASSERT_FALSE(GameConstants::isGameStarted);  // the zone fired
    play->PauseButton_OnClick();
    Run(0.3f);
    play->ResumeButton_OnClick();
    // The zone can fire a second time from here, because play is on and the car has not left it.
    ASSERT_TRUE(GameConstants::isGameStarted);
    // Long enough for a second outcome to arrive as well, if one had been started.
    Steps(3.0f);
    EXPECT_TRUE(GameConstants::isGameOver);
    if (GetParam().water) {
        EXPECT_EQ(engine::Log::Count("levelFail"), 1u);
        EXPECT_EQ(Title(), "LEVEL FAILED!");
    } else {
        EXPECT_EQ(Completions(), 1u);
        EXPECT_EQ(engine::Log::Count("On Level Complete: 1"), 1u);
        // A day completed twice would pay 2000 in all and move on to level 3.
        EXPECT_EQ(store->GetInt(key::cash), 1000 + 500);
        EXPECT_EQ(GameConstants::levelNo, 2);
    }
    // A repeated outcome must be stopped before it reaches the result screen, so no message about
    // an ignored one may appear either.
    EXPECT_FALSE(engine::Log::ContainsPrefix("Level complete ignored"));
    EXPECT_FALSE(engine::Log::ContainsPrefix("Level failed ignored"));
}

INSTANTIATE_TEST_SUITE_P(Zones, ZonePauseResume,
                         ::testing::Values(DoubleFireCase{"Destination", false},
                                           DoubleFireCase{"Water", true}),
                         [](const ::testing::TestParamInfo<DoubleFireCase>& p) {
                             // Becomes part of the test's name, so it has to be unique and made of
                             // letters, digits or underscores.
                             return std::string(p.param.name);
                         });

TEST_F(ZonesTest, AZoneGoneInsideItsSecondLeavesTheDayOpenForAnotherOutcome) {
    engine::SceneObject& river = ZoneAt<WaterCollider>("River", {0.0f, 0.5f, 0.0f}, {8.0f, 2.0f, 8.0f});
    engine::SceneObject& car = Vehicle("Car", {0.0f, 0.6f, 0.0f});
    Steps(0.1f);
    ASSERT_TRUE(GameConstants::levelFailed);
    river.SetActive(false);  // its deferred failure goes with it
    Steps(2.0f);
    EXPECT_FALSE(GameConstants::isGameOver);
    EXPECT_FALSE(result->dayDecided());

    // Play goes on (as after a resume); the car then comes to rest at a doorstep.
    GameConstants::levelFailed = false;
    // Together with the line above this undoes by hand what the water set, as the zone that set it
    // is gone.
    GameConstants::isGameStarted = true;
    ZoneAt<DeliveryDestination>("Doorstep", {0.0f, 1.0f, 20.0f}, {8.0f, 3.0f, 8.0f});
    car.transform().SetPosition({0.0f, 0.6f, 20.0f});
    // Covers the drop onto the springs and the second that follows.
    Steps(2.5f);
    EXPECT_TRUE(GameConstants::levelComplete);
    EXPECT_EQ(Title(), "Level Complate");
}

}  // namespace
}  // namespace game::test
