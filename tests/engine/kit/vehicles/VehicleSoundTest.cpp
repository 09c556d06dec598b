/*
 * Drives the "Car" prefab through its DriveInput and checks what its engine and tyre audio sources
 * do in response. The fixture builds the road, drops the car onto it and looks up the two sources
 * by the names of their child objects. The tests then set pedals, run frames and read pitch,
 * volume, gear and squeal, with limits mostly taken from the VehicleSound fields rather than fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/kit/vehicles/CarController.h"
#include "engine/kit/vehicles/DriveInput.h"
#include "engine/kit/vehicles/VehicleSound.h"
#include "engine/kit/vehicles/VehiclesModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"

namespace engine::test {
namespace {

/// The kit's car on a long flat road, its sound watched frame by frame (0.02 s each).
class VehicleSoundTest : public ::testing::Test {
protected:
    VehicleSoundTest() {
        world.AddSubsystem<Input>();
        InstallPhysics(world);
        InstallKitVehicles(world);
        EXPECT_TRUE(world.scenes().SetAssetsDir(EC_SOURCE_DIR "/assets"));
        SceneObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().size = {2000.0f, 1.0f, 2000.0f};
        Result<SceneObject*> made = world.scenes().Instantiate("Car", nullptr, glm::vec3(0.0f, 0.8f, 0.0f));
        EXPECT_TRUE(made) << made.error();
        car = made ? *made : nullptr;
        sound = car->GetComponent<VehicleSound>();
        input = car->GetComponent<DriveInput>();
        engine = car->FindChild("EngineSound")->GetComponent<AudioSource>();
        tyres = car->FindChild("TyreSound")->GetComponent<AudioSource>();
        Run(0.5f);  // settled on its wheels
    }
    void Run(float seconds) {
        // The division can land just under a whole number, and the added 0.5 keeps the cast from
        // dropping a frame: 0.5 s gives 25.
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) world.Frame(0.02f);
    }
    float Speed() const { return car->GetComponent<CarController>()->currentSpeed(); }

    World world;
    SceneObject* car = nullptr;
    VehicleSound* sound = nullptr;
    DriveInput* input = nullptr;
    AudioSource* engine = nullptr;
    AudioSource* tyres = nullptr;
};

TEST_F(VehicleSoundTest, AtRestTheEngineIdlesAndThePedalRevsItWithoutMoving) {
    ASSERT_TRUE(engine->isPlaying());
    EXPECT_NEAR(engine->pitch(), sound->idlePitch, 0.01f);
    const float idleVolume = engine->volume();
    EXPECT_NEAR(idleVolume, sound->idleVolume, 0.01f);
    EXPECT_FALSE(tyres->isPlaying());

    // Held on the brake with the pedal down: louder and higher, though the car stands.
    input->Brake(1.0f);
    // With both pedals down the car hardly moves, so a rise in pitch and volume has to come from
    // the pedal and not from speed.
    input->Throttle(1.0f);
    Run(0.5f);
    EXPECT_LT(std::abs(Speed()), 2.0f);
    EXPECT_GT(engine->pitch(), sound->idlePitch + 0.2f);
    EXPECT_GT(engine->volume(), idleVolume + 0.2f);
}

TEST_F(VehicleSoundTest, ThePitchRisesWithSpeedInEachGearAndDropsAtEveryChangeUp) {
    input->Throttle(1.0f);
    int gear = sound->gear();
    float last = engine->pitch();
    int changes = 0, rises = 0, frames = 0;
    // The frame limit ends the loop even if the car does not reach 100 km/h; the check after the
    // loop then fails.
    for (int i = 0; i < 500 && Speed() < 100.0f; ++i) {
        world.Frame(0.02f);
        if (sound->gear() != gear) {
            EXPECT_EQ(sound->gear(), gear + 1) << "one gear at a time, and only up while speeding up";
            gear = sound->gear();
            ++changes;
            Run(0.3f);  // the revs settle in the new gear, below where they were
            // Here last is still the pitch from the frame before the change, as it is updated only
            // at the end of the pass.
            EXPECT_LT(engine->pitch(), last) << "gear " << gear;
        } else {
            // A pitch that holds level counts as a rise, with a little slack for rounding. Frames
            // spent settling after a change are left out of both counts.
            rises += engine->pitch() >= last - 1e-4f ? 1 : 0;
            ++frames;
        }
        last = engine->pitch();
    }
    EXPECT_GE(Speed(), 100.0f);
    EXPECT_EQ(changes, sound->gears - 1);
    EXPECT_GT(rises, frames * 9 / 10) << "the pitch climbs between the changes";
    EXPECT_LE(engine->pitch(), sound->topPitch + 1e-3f);
}

TEST_F(VehicleSoundTest, HardBrakingAtSpeedSquealsAndGentleDrivingDoesNot) {
    input->Throttle(1.0f);
    Run(3.0f);
    ASSERT_GT(Speed(), 40.0f);
    EXPECT_FALSE(tyres->isPlaying()) << "straight on under power the tyres are quiet";
    input->Throttle(0.0f);
    input->Brake(1.0f);
    Run(0.3f);
    EXPECT_TRUE(tyres->isPlaying());
    EXPECT_GT(sound->squeal(), 0.5f);
    // Brakes one frame at a time, for 4 s at most, so the pedal can be released close to
    // standstill.
    for (int i = 0; i < 200 && Speed() > 0.5f; ++i) Run(0.02f);
    input->Brake(0.0f);  // let go once it stands: held on, the brake would reverse
    Run(3.0f);           // stopped: the squeal fades away and the loop stops
    EXPECT_LT(std::abs(Speed()), 1.0f);
    EXPECT_FALSE(tyres->isPlaying());
}

TEST_F(VehicleSoundTest, TheEngineFallsSilentWhileNobodyDrives) {
    SceneObject& controls = world.CreateObject("DrivingControls");
    sound->runningWhile = &controls;
    controls.SetActive(false);
    // Long enough for the sound to fade out, since the source must have stopped and not just gone
    // quiet.
    Run(1.0f);
    EXPECT_FALSE(engine->isPlaying());
    controls.SetActive(true);
    // A single frame catches the fade at its start, when the source already plays but is still
    // below idle volume.
    world.Frame(0.02f);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_LT(engine->volume(), sound->idleVolume) << "it fades in, not starts at full";
}

}  // namespace
}  // namespace engine::test
