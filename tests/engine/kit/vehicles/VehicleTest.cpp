#include <gtest/gtest.h>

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
#include "engine/kit/vehicles/VehicleWheels.h"
#include "engine/kit/vehicles/VehiclesModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"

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

    SceneObject& Spawn(const std::string& prefab) {
        Result<SceneObject*> v = world.scenes().Instantiate(prefab, nullptr, glm::vec3(0.0f, 0.8f, 0.0f));
        EXPECT_TRUE(v) << prefab;
        return **v;
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) world.Frame(0.02f);
    }

    World world;
};

struct Kind {
    const char* prefab;
    const char* tag;
    float minTopSpeed;  // km/h after 5 s of full throttle
    std::function<float(SceneObject&)> speed;
    std::function<void(SceneObject&, bool full)> throttle;  // full throttle, or released and braked
};

const Kind kKinds[] = {
    {"Car", "RCC", 40.0f, [](SceneObject& o) { return o.GetComponent<CarController>()->currentSpeed(); },
     [](SceneObject& o, bool full) {
         DriveInput* in = o.GetComponent<DriveInput>();
         in->Throttle(full ? 1.0f : 0.0f);
         in->Brake(full ? 0.0f : 1.0f);
     }},
    {"Motorbike", "MSK", 40.0f,
     [](SceneObject& o) { return o.GetComponent<MotorbikeController>()->currentSpeed(); },
     [](SceneObject& o, bool full) {
         DriveInput* in = o.GetComponent<DriveInput>();
         in->Throttle(full ? 1.0f : 0.0f);
         in->Brake(full ? 0.0f : 1.0f);
     }},
    {"Bicycle", "PRO", 12.0f,
     [](SceneObject& o) { return o.GetComponent<BicycleController>()->currentSpeed(); },
     [](SceneObject& o, bool full) {
         RiderInput* in = o.GetComponentInChildren<RiderInput>();
         in->Vertical = full ? 1.0f : 0.0f;
         in->rearBrake = !full;
     }},
};

TEST_F(VehicleTest, EachKindCarriesItsTagOnEveryColliderAndAGetOutPoint) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefab);
        SceneObject& v = Spawn(k.prefab);
        EXPECT_EQ(v.tag(), k.tag);
        ASSERT_NE(v.FindChild("GetOutPoint"), nullptr);
        EXPECT_EQ(v.FindChild("GetOutPoint")->parent(), &v);
        for (Collider* c : v.GetComponentsInChildren<Collider>(true)) EXPECT_EQ(c->object().tag(), k.tag);
    }
}

TEST_F(VehicleTest, EachKindSpeedsUpUnderFullThrottleAndComesToRestOnItsBrakes) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefab);
        SceneObject& v = Spawn(k.prefab);
        Run(1.0f);  // settle on the suspension
        EXPECT_EQ(RoundToInt(k.speed(v)), 0);
        k.throttle(v, true);
        Run(5.0f);
        EXPECT_GT(k.speed(v), k.minTopSpeed);
        EXPECT_GT(v.transform().position().z, 5.0f);  // forward is +z
        EXPECT_GT(v.transform().up().y, 0.9f);        // still on its wheels
        k.throttle(v, false);
        Run(8.0f);
        EXPECT_EQ(RoundToInt(k.speed(v)), 0) << k.speed(v);
        const float z = v.transform().position().z;
        Run(2.0f);
        EXPECT_NEAR(v.transform().position().z, z, 0.05f);  // held, not creeping
        EXPECT_GT(v.transform().up().y, 0.9f);
        world.Destroy(v);
        world.Frame(0.02f);
    }
}

TEST_F(VehicleTest, BicycleFollowsItsRiderInput) {
    SceneObject& bike = Spawn("Bicycle");
    BicycleController* c = bike.GetComponent<BicycleController>();
    RiderInput* rider = bike.GetComponentInChildren<RiderInput>();
    ASSERT_EQ(c->riderInput(), nullptr);  // found when it starts
    Run(1.0f);
    ASSERT_EQ(c->riderInput(), rider);

    rider->Vertical = 1.0f;
    Run(2.0f);
    EXPECT_GT(c->currentSpeed(), 5.0f);
    EXPECT_NEAR(bike.transform().forward().x, 0.0f, 0.01f);
    const float x = bike.transform().position().x;
    rider->Horizontal = 1.0f;  // right: a clockwise turn seen from above
    Run(0.5f);
    EXPECT_GT(bike.transform().forward().x, 0.2f);
    EXPECT_GT(bike.transform().position().x, x + 0.1f);

    rider->Horizontal = 0.0f;
    rider->Vertical = 0.0f;
    rider->rearBrake = true;
    Run(5.0f);
    EXPECT_EQ(RoundToInt(c->currentSpeed()), 0);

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
    input->QueueKey(Key::W, true);
    Run(3.0f);
    EXPECT_GT(c->currentSpeed(), 15.0f);
    input->QueueKey(Key::D, true);  // right: a clockwise turn seen from above
    Run(1.0f);
    EXPECT_GT(car.transform().forward().x, 0.2f);
    input->QueueKey(Key::D, false);
    input->QueueKey(Key::W, false);
    input->QueueKey(Key::S, true);  // brakes first, then reverses
    const float before = c->currentSpeed();
    Run(1.0f);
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
    const glm::vec3 restPosition = frontLeft.localPosition();
    Run(1.0f);
    EXPECT_NEAR(frontLeft.forward().x, car.transform().forward().x, 1e-3f);  // straight ahead at rest

    in->Steer(1.0f);  // right
    Run(1.0f);
    ASSERT_GT(c->steerDegrees(), 20.0f);
    for (Transform* front : {&frontLeft, &frontRight}) {
        const glm::vec3 f = car.transform().InverseTransformDirection(front->forward());
        EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), c->steerDegrees(), 0.5f);
    }
    EXPECT_NEAR(car.transform().InverseTransformDirection(rearLeft.forward()).x, 0.0f, 1e-3f);
    in->Steer(-1.0f);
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
    Run(0.2f);
    const float rolled = car.transform().position().z - z;
    ASSERT_GT(rolled, 0.5f);
    float turned = wheels->spinDegrees() - spin;
    if (turned < 0.0f) turned += 360.0f;
    EXPECT_NEAR(glm::radians(turned) * c->suspension.wheelRadius, rolled, 0.1f * rolled);
    EXPECT_EQ(frontLeft.localPosition(), restPosition);  // turned in place, not moved
}

TEST_F(VehicleTest, KeysDriveOnlyWhileTheDrivingControlsAreShown) {
    SceneObject& car = Spawn("Car");
    SceneObject& controls = world.CreateObject("VehicleControls");
    controls.SetActive(false);
    car.GetComponent<DriveInput>()->keysWhileActive = &controls;
    CarController* c = car.GetComponent<CarController>();
    Run(1.0f);
    world.Get<Input>()->QueueKey(Key::W, true);
    Run(2.0f);
    EXPECT_NEAR(c->currentSpeed(), 0.0f, 0.5f);  // on foot: the parked car stays
    controls.SetActive(true);
    Run(2.0f);
    EXPECT_GT(c->currentSpeed(), 10.0f);
}

}  // namespace
}  // namespace engine::test
