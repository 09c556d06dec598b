/*
 * Spawns the car, motorbike and bicycle prefabs on flat ground, works their controls and checks
 * how they move, stop, reverse, sleep and recover. The kKinds table hides the differences between
 * them behind functions, so one test body can loop over all three; the remaining tests reach into
 * one vehicle's own components. Tests mostly run about a second first, because Spawn leaves the
 * vehicle above the ground. Loops that drive a vehicle destroy it and run a frame before the next
 * one is spawned at the same place. Speeds are in km/h and go negative in reverse, while positions
 * are in metres with forward along +z.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Numeric.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/kit/vehicles/BicycleController.h"
#include "engine/kit/vehicles/CarController.h"
#include "engine/kit/vehicles/DriveInput.h"
#include "engine/kit/vehicles/MotorbikeController.h"
#include "engine/kit/vehicles/RiderInput.h"
#include "engine/kit/vehicles/VehicleController.h"
#include "engine/kit/vehicles/VehicleWheels.h"
#include "engine/kit/vehicles/VehiclesModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/RigidBody.h"

namespace engine::test {
namespace {

/// Flat ground, the kit's prefabs and exact 0.02 s frames.
class VehicleTest : public ::testing::Test {
protected:
    VehicleTest() {
        world.AddSubsystem<Input>();
        InstallPhysics(world);
        InstallKitVehicles(world);
        const Result<> r = world.scenes().SetAssetsDir(EC_SOURCE_DIR "/assets");
        EXPECT_TRUE(r) << r.error();
        SceneObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().size = {400.0f, 1.0f, 400.0f};
    }

    // The prefab appears at the origin, 0.8 m up and facing +z, and has to drop and settle. Tests
    // that measure z as a distance rely on that heading.
    SceneObject& Spawn(const std::string& prefab) {
        Result<SceneObject*> v = world.scenes().Instantiate(prefab, nullptr, glm::vec3(0.0f, 0.8f, 0.0f));
        EXPECT_TRUE(v) << prefab;
        return **v;
    }
    void Run(float seconds) {
        // Rounds to the nearest whole frame, so Run(0.02f) is exactly one frame, which the loops
        // that wait for a speed depend on.
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) world.Frame(0.02f);
    }

    World world;
};

// One row for each vehicle. The functions are needed because the car and motorbike take a
// DriveInput while the bicycle takes a RiderInput, and each has its own controller class to ask
// for speed.
struct Kind {
    const char* prefab;
    const char* tag;
    // Several tests also use this, capped at 40, as the speed to reach before they let go, since
    // the bicycle cannot be expected to reach the others' 40 km/h.
    float minTopSpeed;  // km/h after 5 s of full throttle
    std::function<float(SceneObject&)> speed;
    std::function<void(SceneObject&, bool full)>
        throttle;  // full throttle, or released and held on the brake
    // With both false, neither pedal is pressed and the vehicle slows by itself. This differs from
    // throttle with false, which also holds a brake.
    std::function<void(SceneObject&, bool go, bool stop)> pedals;  // the two on-screen pedals
    std::function<void(SceneObject&, SceneObject* controls)> controlledBy;
};

// Writes both pedals on each call, so a pedal passed as false is released and nothing lingers from
// the call before.
void DrivePedals(SceneObject& o, bool go, bool stop) {
    DriveInput* in = o.GetComponent<DriveInput>();
    in->Throttle(go ? 1.0f : 0.0f);
    in->Brake(stop ? 1.0f : 0.0f);
}
// Ties driving to an object: once it is set inactive, the vehicle counts as left by its driver.
void DriveControls(SceneObject& o, SceneObject* controls) {
    o.GetComponent<DriveInput>()->driverControls = controls;
}

const Kind kKinds[] = {
    {"Car", "RCC", 40.0f, [](SceneObject& o) { return o.GetComponent<CarController>()->currentSpeed(); },
     [](SceneObject& o, bool full) {
         DriveInput* in = o.GetComponent<DriveInput>();
         in->Throttle(full ? 1.0f : 0.0f);
         in->Handbrake(!full);  // the brake pedal would reverse once it stands
     },
     DrivePedals, DriveControls},
    {"Motorbike", "MSK", 40.0f,
     [](SceneObject& o) { return o.GetComponent<MotorbikeController>()->currentSpeed(); },
     [](SceneObject& o, bool full) {
         DriveInput* in = o.GetComponent<DriveInput>();
         in->Throttle(full ? 1.0f : 0.0f);
         in->Handbrake(!full);  // the brake pedal would reverse once it stands
     },
     DrivePedals, DriveControls},
    {"Bicycle", "PRO", 12.0f,
     [](SceneObject& o) { return o.GetComponent<BicycleController>()->currentSpeed(); },
     [](SceneObject& o, bool full) {
         RiderInput* in = o.GetComponentInChildren<RiderInput>();
         in->Vertical = full ? 1.0f : 0.0f;
         in->rearBrake = !full;
     },
     // Race and reverse buttons: race clears reverse, as the on-screen panel does.
     [](SceneObject& o, bool go, bool stop) {
         RiderInput* in = o.GetComponentInChildren<RiderInput>();
         // Go wins if both buttons are held. With stop alone, Vertical stays 0 and the reverse
         // flag by itself has to brake the bicycle and then back it away.
         in->reverse = stop && !go;
         in->Vertical = go ? 1.0f : 0.0f;
     },
     [](SceneObject& o, SceneObject* controls) {
         o.GetComponentInChildren<RiderInput>()->driverControls = controls;
     }},
};

TEST_F(VehicleTest, EachKindCarriesItsTagOnEveryColliderAndAGetOutPoint) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefab);
        SceneObject& v = Spawn(k.prefab);
        EXPECT_EQ(v.tag(), k.tag);
        ASSERT_NE(v.FindChild("GetOutPoint"), nullptr);
        // The point must hang directly under the vehicle's root, not under some part deeper in the
        // prefab.
        EXPECT_EQ(v.FindChild("GetOutPoint")->parent(), &v);
        for (Collider* c : v.GetComponentsInChildren<Collider>(true)) EXPECT_EQ(c->object().tag(), k.tag);
    }
}

TEST_F(VehicleTest, EachKindSpeedsUpUnderFullThrottleAndComesToRestOnItsBrakes) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefab);
        SceneObject& v = Spawn(k.prefab);
        Run(1.0f);  // settle on the suspension
        // Rounding accepts anything within about half a km/h of zero, so leftover movement on the
        // springs does not fail the check.
        EXPECT_EQ(RoundToInt(k.speed(v)), 0);
        k.throttle(v, true);
        Run(5.0f);
        EXPECT_GT(k.speed(v), k.minTopSpeed);
        EXPECT_GT(v.transform().position().z, 5.0f);  // forward is +z
        EXPECT_GT(v.transform().up().y, 0.9f);        // still on its wheels
        k.throttle(v, false);
        Run(8.0f);
        EXPECT_EQ(RoundToInt(k.speed(v)), 0) << k.speed(v);
        // Measured only after the stop, so the next 2 s show creeping alone and not the braking
        // distance.
        const float z = v.transform().position().z;
        Run(2.0f);
        EXPECT_NEAR(v.transform().position().z, z, 0.05f);  // held, not creeping
        EXPECT_GT(v.transform().up().y, 0.9f);
        world.Destroy(v);
        world.Frame(0.02f);
    }
}

TEST_F(VehicleTest, EachKindSlowsToRestWithinAFewMetresOfAReleasedPedal) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefab);
        SceneObject& v = Spawn(k.prefab);
        // Expected slowing in m/s², chosen by which controller the vehicle has. From 40 km/h (11.1
        // m/s) at 8 the distance is 123 / 16, about 7.7 m, and the check allows about 1.8 m either
        // way. The bicycle, from 12 km/h (3.3 m/s) at 3, needs about 1.9 m.
        const float engineBraking = v.GetComponent<CarController>()         ? 8.0f
                                    : v.GetComponent<MotorbikeController>() ? 8.0f
                                                                            : 3.0f;
        Run(1.0f);
        const float kmh = std::min(40.0f, k.minTopSpeed);
        k.pedals(v, true, false);
        while (k.speed(v) < kmh) Run(0.02f);
        // Converts km/h to m/s. The speed is read back rather than assumed, as the last frame may
        // overshoot the target.
        const float released = k.speed(v) / 3.6f;
        const float z = v.transform().position().z;
        k.pedals(v, false, false);
        // Leaves room to spare: at these rates the vehicles stop in under 1.5 s.
        Run(4.0f);
        // v² / 2a: the body slows by its engine braking, neither coasting on nor locking its wheels.
        const float expected = released * released / (2.0f * engineBraking);
        const float travelled = v.transform().position().z - z;
        EXPECT_NEAR(travelled, expected, 0.2f * expected + 0.3f) << "from " << released * 3.6f << " km/h";
        EXPECT_LT(std::abs(k.speed(v)), 0.5f);
        world.Destroy(v);
        world.Frame(0.02f);
    }
}

TEST_F(VehicleTest, TheCarStopsInsideAParkingZoneWhenGoIsLetGoAtSixtyKmh) {
    SceneObject& car = Spawn("Car");
    Run(1.0f);
    DrivePedals(car, true, false);
    while (car.GetComponent<CarController>()->currentSpeed() < 60.0f) Run(0.02f);
    const float z = car.transform().position().z;
    DrivePedals(car, false, false);
    Run(5.0f);
    // At 8 m/s², 60 km/h (16.7 m/s) takes 278 / 16, about 17.4 m, so the limit leaves some 2.6 m
    // of slack.
    EXPECT_LT(car.transform().position().z - z, 20.0f);  // the mall's parking zone is 26 m long
}

TEST_F(VehicleTest, HoldingTheStopPedalBrakesToAStandstillThenReverses) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefab);
        SceneObject& v = Spawn(k.prefab);
        VehicleController* c = v.GetComponent<VehicleController>();
        Run(1.0f);
        k.pedals(v, true, false);
        Run(2.0f);
        ASSERT_GT(k.speed(v), 8.0f);

        // Held: first it brakes to rest, moving forward all the while...
        k.pedals(v, false, true);
        float lowest = k.speed(v);
        float z = v.transform().position().z;
        bool neverBack = true;
        // Watches the braking frame by frame for at most 2 s and stops near standstill, before
        // reversing can spoil the forward-only check.
        for (int i = 0; i < 100 && k.speed(v) > 0.5f; ++i) {
            Run(0.02f);
            // Compares with the previous frame, not the start, so even a brief step back is
            // caught. The centimetre allows for jitter.
            neverBack = neverBack && v.transform().position().z >= z - 0.01f;
            z = v.transform().position().z;
            lowest = std::min(lowest, k.speed(v));
        }
        EXPECT_TRUE(neverBack);
        // ...then, still held, it backs away up to its reverse speed.
        Run(3.0f);
        // The reverse speed must pass half of the vehicle's own limit, and may exceed that limit
        // by no more than 1 km/h.
        EXPECT_LT(k.speed(v), -0.5f * c->maxReverseKmh);
        EXPECT_GE(k.speed(v), -c->maxReverseKmh - 1.0f);
        // Here z is where the forward braking ended, so this measures the backing away alone.
        EXPECT_LT(v.transform().position().z, z - 1.0f);

        // Let go: the engine brakes it; Go then takes it forward again.
        k.pedals(v, false, false);
        Run(2.0f);
        EXPECT_LT(std::abs(k.speed(v)), 0.5f);
        k.pedals(v, true, false);
        Run(1.5f);
        EXPECT_GT(k.speed(v), 3.0f);
        world.Destroy(v);
        world.Frame(0.02f);
    }
}

TEST_F(VehicleTest, ATapOfStopOrTheHandbrakeAtRestNeverReverses) {
    SceneObject& car = Spawn("Car");
    DriveInput* in = car.GetComponent<DriveInput>();
    Run(1.0f);
    const float z = car.transform().position().z;
    in->Brake(1.0f);  // shorter than the reverse delay
    Run(0.2f);
    in->Brake(0.0f);
    Run(1.0f);
    EXPECT_NEAR(car.transform().position().z, z, 0.05f);

    // The key is not released again, so it stays held for the full 3 s, far longer than the tap
    // above, and still must not start the reverse.
    world.Get<Input>()->QueueKey(Key::Space, true);  // the handbrake only holds
    Run(3.0f);
    EXPECT_NEAR(car.transform().position().z, z, 0.05f);
}

TEST_F(VehicleTest, EachKindLeftByItsDriverStopsAndStaysWhateverItsPedalsHeld) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefab);
        SceneObject& v = Spawn(k.prefab);
        SceneObject& controls = world.CreateObject("Controls");
        k.controlledBy(v, &controls);
        Run(1.0f);
        k.pedals(v, true, false);
        const float kmh = std::min(40.0f, k.minTopSpeed);
        while (k.speed(v) < kmh) Run(0.02f);
        const float z = v.transform().position().z;
        // Only the controls object changes. The pedals keep their values, so the vehicle itself
        // has to ignore them and brake.
        controls.SetActive(false);  // the driver gets out; Go is still down
        Run(2.0f);
        // Stopping from 40 km/h within 6 m takes more than 10 m/s², beyond the 8 of engine braking
        // alone, so the car and motorbike must really be braked here.
        EXPECT_LT(v.transform().position().z - z, 6.0f);
        EXPECT_EQ(RoundToInt(k.speed(v)), 0);
        const glm::vec3 parked = v.transform().position();
        Run(3.0f);
        // The distance covers all directions, so sliding sideways or sinking counts as well as
        // rolling.
        EXPECT_LT(glm::length(v.transform().position() - parked), 0.05f);
        world.Destroy(v);
        world.Destroy(controls);
        world.Frame(0.02f);
    }
}

TEST_F(VehicleTest, ACarLeftOnItsHandbrakeSleepsUntilSomethingHitsItOrItIsDriven) {
    SceneObject& car = Spawn("Car");
    SceneObject& controls = world.CreateObject("Controls");
    DriveControls(car, &controls);
    // Nobody is driving from the start, so the car settles with its brakes held and can fall
    // asleep.
    controls.SetActive(false);
    const RigidBody& body = *car.GetComponent<RigidBody>();
    Run(2.0f);
    EXPECT_TRUE(body.IsSleeping());
    const glm::vec3 parked = car.transform().position();

    // A crate dropped on its roof wakes it; it rocks on its springs and does not sink without them.
    SceneObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition(parked + glm::vec3(0.0f, 2.5f, 0.0f));
    crate.AddComponent<RigidBody>().mass = 200.0f;
    crate.AddComponent<BoxCollider>().size = {0.6f, 0.6f, 0.6f};
    bool woke = false;
    for (int f = 0; f < 150; ++f) {
        world.Frame(0.02f);
        // Remembers any waking along the way, because the car may be asleep again by the last
        // frame.
        woke = woke || !body.IsSleeping();
        // Checked on every frame, since a car that sank for a moment and came back up would pass a
        // check made only at the end.
        EXPECT_GT(car.transform().position().y, parked.y - 0.15f) << "frame " << f;
    }
    EXPECT_TRUE(woke);
    EXPECT_GT(car.transform().up().y, 0.99f);
    Run(3.0f);
    EXPECT_TRUE(body.IsSleeping()) << "it settles and sleeps again";
    EXPECT_LT(glm::length(car.transform().position() - parked), 0.1f);

    // Driven, it wakes and goes.
    controls.SetActive(true);
    DrivePedals(car, true, false);
    Run(2.0f);
    EXPECT_GT(car.GetComponent<CarController>()->currentSpeed(), 10.0f);
}

TEST_F(VehicleTest, EachKindThatFallsOffTheWorldIsPutBackOnItsWheelsWhereItLastStood) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefab);
        SceneObject& v = Spawn(k.prefab);
        Run(1.0f);
        k.pedals(v, true, false);
        Run(3.0f);
        // The furthest point driven, read just before the vehicle is moved, gives the upper limit
        // for where it may be put back.
        const float drivenTo = v.transform().position().z;
        v.transform().SetPosition({300.0f, 1.0f, 300.0f});  // past the edge of the 400 m ground
        // Long enough to drop below ground level but too short for the rescue, so the fall itself
        // is seen first.
        Run(0.6f);
        EXPECT_LT(v.transform().position().y, 0.0f);  // falling
        Run(2.0f);
        const glm::vec3 back = v.transform().position();
        // The x near 0 shows it returned to the line it drove along and not to the place it fell
        // from. Go is still held throughout.
        EXPECT_NEAR(back.x, 0.0f, 0.2f);
        EXPECT_GT(back.z, 0.0f);
        EXPECT_LT(back.z, drivenTo);  // a little way back along where it drove
        EXPECT_NEAR(back.y, 0.5f, 0.6f);
        EXPECT_GT(v.transform().up().y, 0.99f);
        EXPECT_GT(v.transform().forward().z, 0.99f);
        world.Destroy(v);
        world.Frame(0.02f);
    }
}

TEST_F(VehicleTest, ACarOnItsRoofIsPutBackAfterThreeSeconds) {
    SceneObject& car = Spawn("Car");
    Run(1.0f);
    const glm::vec3 stood = car.transform().position();
    // Half a turn about z points the car's up axis down and leaves its heading along +z. The 2 m
    // shift forward lets the later check tell being put back where it stood from being righted on
    // the spot.
    car.transform().SetPositionAndRotation(stood + glm::vec3(0.0f, 1.5f, 2.0f),
                                           glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    Run(2.5f);
    EXPECT_LT(car.transform().up().y, -0.9f);  // still on its roof
    Run(1.0f);
    EXPECT_GT(car.transform().up().y, 0.99f);
    EXPECT_LT(glm::length(car.transform().position() - stood), 0.5f);
    // It must arrive almost at rest, without speed carried over from the fall.
    EXPECT_LT(glm::length(car.GetComponent<RigidBody>()->velocity()), 1.0f);
    // Standing on its wheels again, it stays.
    Run(4.0f);
    EXPECT_GT(car.transform().up().y, 0.99f);
    EXPECT_LT(glm::length(car.transform().position() - stood), 0.5f);
}

TEST_F(VehicleTest, BicycleFollowsItsRiderInput) {
    SceneObject& bike = Spawn("Bicycle");
    BicycleController* c = bike.GetComponent<BicycleController>();
    RiderInput* rider = bike.GetComponentInChildren<RiderInput>();
    // No frame has run since the spawn, so the controller has not looked for its rider yet.
    ASSERT_EQ(c->riderInput(), nullptr);  // found when it starts
    Run(1.0f);
    ASSERT_EQ(c->riderInput(), rider);

    rider->Vertical = 1.0f;
    Run(2.0f);
    EXPECT_GT(c->currentSpeed(), 5.0f);
    // Without steering it must hold its line, which makes the sideways movement measured next the
    // work of Horizontal alone.
    EXPECT_NEAR(bike.transform().forward().x, 0.0f, 0.01f);
    const float x = bike.transform().position().x;
    rider->Horizontal = 1.0f;  // right: a clockwise turn seen from above
    Run(0.5f);
    // A forward x of 0.2 is a turn of about 12 degrees to the right.
    EXPECT_GT(bike.transform().forward().x, 0.2f);
    EXPECT_GT(bike.transform().position().x, x + 0.1f);

    rider->Horizontal = 0.0f;
    rider->Vertical = 0.0f;
    rider->rearBrake = true;
    Run(5.0f);
    EXPECT_EQ(RoundToInt(c->currentSpeed()), 0);

    // The brake has to be released as well, or it would hold the bicycle against the reverse
    // pedalling.
    rider->rearBrake = false;
    rider->reverse = true;
    rider->Vertical = 1.0f;
    Run(2.0f);
    EXPECT_LT(c->currentSpeed(), -1.0f);  // pedalling with reverse selected rolls it back
}

TEST_F(VehicleTest, CarDrivesOnHeldKeysThroughTheSameRecord) {
    SceneObject& car = Spawn("Car");
    CarController* c = car.GetComponent<CarController>();
    Input* input = world.Get<Input>();
    Run(1.0f);
    // Events are queued and take effect as frames run. A key then stays held until its release is
    // queued, so W goes on driving while D is added.
    input->QueueKey(Key::W, true);
    Run(3.0f);
    EXPECT_GT(c->currentSpeed(), 15.0f);
    input->QueueKey(Key::D, true);  // right: a clockwise turn seen from above
    Run(1.0f);
    EXPECT_GT(car.transform().forward().x, 0.2f);
    input->QueueKey(Key::D, false);
    input->QueueKey(Key::W, false);
    input->QueueKey(Key::S, true);  // brakes first, then reverses
    // Read before a frame has handled the S key, so it is the full speed at the moment the keys
    // change.
    const float before = c->currentSpeed();
    Run(1.0f);
    // Together with the next check this pins the order: after 1 s the car has lost over 20 km/h
    // but still rolls forward, so it is braking and not yet reversing.
    EXPECT_LT(c->currentSpeed(), before - 20.0f);
    EXPECT_GT(c->currentSpeed(), 0.0f);
    Run(5.0f);
    EXPECT_LT(c->currentSpeed(), -3.0f);
    EXPECT_GE(c->currentSpeed(), -c->maxReverseKmh - 1.0f);
}

TEST_F(VehicleTest, TheCarsFrontWheelsTurnWithTheSteeringAndAllWheelsRollWithTheSpeed) {
    SceneObject& car = Spawn("Car");
    CarController* c = car.GetComponent<CarController>();
    DriveInput* in = car.GetComponent<DriveInput>();
    Transform& frontLeft = car.FindChild("WheelFL")->transform();
    Transform& frontRight = car.FindChild("WheelFR")->transform();
    Transform& rearLeft = car.FindChild("WheelRL")->transform();
    // Kept for the check after the drive that steering and rolling only rotate the model.
    const glm::vec3 restPosition = frontLeft.localPosition();
    Run(1.0f);
    EXPECT_NEAR(frontLeft.forward().x, car.transform().forward().x, 1e-3f);  // straight ahead at rest

    in->Steer(1.0f);  // right
    Run(1.0f);
    ASSERT_GT(c->steerDegrees(), 20.0f);
    for (Transform* front : {&frontLeft, &frontRight}) {
        // Expressed in the car's own space, so the car's heading drops out and only the steering
        // angle is left. For example, 30 degrees to the right gives x = 0.5 and z = 0.87, which
        // atan2 turns back into 30.
        const glm::vec3 f = car.transform().InverseTransformDirection(front->forward());
        EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), c->steerDegrees(), 0.5f);
    }
    EXPECT_NEAR(car.transform().InverseTransformDirection(rearLeft.forward()).x, 0.0f, 1e-3f);
    in->Steer(-1.0f);
    // Twice as long as the first turn, since the wheels swing from full right through the middle
    // to the left.
    Run(2.0f);
    EXPECT_LT(car.transform().InverseTransformDirection(frontLeft.forward()).x, -0.3f);  // and left
    in->Steer(0.0f);
    Run(1.0f);
    EXPECT_NEAR(car.transform().InverseTransformDirection(frontLeft.forward()).x, 0.0f, 0.02f);

    // Rolling forward turns the tops of the wheels forward, by the distance over the radius.
    VehicleWheels* wheels = car.GetComponent<VehicleWheels>();
    in->Throttle(1.0f);
    Run(2.0f);
    in->Throttle(0.0f);
    const float spin = wheels->spinDegrees();
    const float z = car.transform().position().z;
    // Kept short because whole turns cannot be seen in the difference of two angles; the wheel
    // must make less than one turn.
    Run(0.2f);
    const float rolled = car.transform().position().z - z;
    // Makes sure the car covered enough ground for the ten percent tolerance below to mean
    // something.
    ASSERT_GT(rolled, 0.5f);
    float turned = wheels->spinDegrees() - spin;
    // The angle starts over after a full turn: going from 350 to 20 gives -330, and adding 360
    // restores the 30 degrees really turned.
    if (turned < 0.0f) turned += 360.0f;
    // Angle in radians times radius is the length rolled along the ground, which must match the
    // distance driven.
    EXPECT_NEAR(glm::radians(turned) * c->suspension.wheelRadius, rolled, 0.1f * rolled);
    EXPECT_EQ(frontLeft.localPosition(), restPosition);  // turned in place, not moved

    // Undrawn, the models stand as they are while their spin runs on; the first frame drawn shows it.
    world.SetDrawn(false);
    const glm::quat held = rearLeft.localRotation();
    // Taken together with the held rotation, so the old spin can be removed from it later.
    const float heldSpin = wheels->spinDegrees();
    in->Throttle(1.0f);
    Run(0.5f);
    EXPECT_EQ(rearLeft.localRotation(), held);
    world.SetDrawn(true);
    Run(0.02f);
    // The spin must have moved on, or the rotation check below would pass with a model that had
    // not changed.
    ASSERT_GT(std::abs(wheels->spinDegrees() - heldSpin), 1.0f);
    // Undoes the old spin to get back to the unturned wheel, then applies the present one. The
    // order matters, as the spin is about the wheel's own x axis.
    const glm::quat expected = held * glm::inverse(EulerToQuat({heldSpin, 0.0f, 0.0f})) *
                               EulerToQuat({wheels->spinDegrees(), 0.0f, 0.0f});
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(rearLeft.localRotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(VehicleTest, KeysDriveOnlyWhileTheDrivingControlsAreShown) {
    SceneObject& car = Spawn("Car");
    SceneObject& controls = world.CreateObject("VehicleControls");
    controls.SetActive(false);
    car.GetComponent<DriveInput>()->driverControls = &controls;
    CarController* c = car.GetComponent<CarController>();
    Run(1.0f);
    // Pressed once and held through both halves of the test, so the only thing that changes
    // between standing and driving is the controls object.
    world.Get<Input>()->QueueKey(Key::W, true);
    Run(2.0f);
    EXPECT_NEAR(c->currentSpeed(), 0.0f, 0.5f);  // on foot: the parked car stays
    controls.SetActive(true);
    Run(2.0f);
    EXPECT_GT(c->currentSpeed(), 10.0f);
}

}  // namespace
}  // namespace engine::test
