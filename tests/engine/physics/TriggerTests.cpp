#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using Events = std::vector<std::string>;

TEST_F(PhysicsTest, KinematicBodyThroughTriggerEntersStaysAndExitsOnBothSides) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, glm::vec3(2.0f), true);
    zone.SetTag("cartpoint");
    auto& zoneLog = zone.AddComponent<Recorder>();
    RigidBody& cart = BodyBox("Cart", {-3, 0, 0}, true);
    cart.object().SetTag("cart");
    auto& cartLog = cart.object().AddComponent<Recorder>();

    // Overlap while |x| < 1.5 (half sizes 1 + 0.5).
    struct Row {
        float x;
        const char* zoneSees;  // empty: nothing this step
        const char* cartSees;
    };
    const Row rows[] = {
        {-2.5f, "", ""},
        {-1.2f, "Enter:Cart[cart]", "Enter:Zone[cartpoint]"},
        {-0.5f, "Stay:Cart[cart]", "Stay:Zone[cartpoint]"},
        {0.0f, "Stay:Cart[cart]", "Stay:Zone[cartpoint]"},
        {1.2f, "Stay:Cart[cart]", "Stay:Zone[cartpoint]"},
        {2.0f, "Exit:Cart[cart]", "Exit:Zone[cartpoint]"},
        {3.0f, "", ""},
        {0.2f, "Enter:Cart[cart]", "Enter:Zone[cartpoint]"},
    };
    Step();
    zoneLog.Take();
    cartLog.Take();
    for (const Row& row : rows) {
        SCOPED_TRACE("x = " + std::to_string(row.x));
        cart.MovePosition({row.x, 0, 0});
        Step();
        EXPECT_FLOAT_EQ(cart.transform().position().x, row.x);
        EXPECT_EQ(zoneLog.Take(), *row.zoneSees ? Events{row.zoneSees} : Events{});
        EXPECT_EQ(cartLog.Take(), *row.cartSees ? Events{row.cartSees} : Events{});
    }
}

TEST_F(PhysicsTest, AKinematicBodyOnTheGroundPairsWithTheTriggerItStandsInButNotWithTheGround) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& zone = Box("Zone", {0, 0.5f, 0}, glm::vec3(2.0f), true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    RigidBody& walker = BodyBox("Walker", {0, 0.5f, 0}, true);  // its base on the ground's top
    Step();
    EXPECT_EQ(zoneLog.Take(), Events{"Enter:Walker[Untagged]"});
    // Nothing is pushed and nothing told between a kinematic body and level geometry: no pair is kept.
    btOverlappingPairCache& pairs = *physics->bullet().getBroadphase()->getOverlappingPairCache();
    int withWalker = 0;
    for (int i = 0; i < pairs.getNumOverlappingPairs(); ++i) {
        const btBroadphasePair& p = pairs.getOverlappingPairArray()[i];
        withWalker += p.m_pProxy0->m_clientObject == &walker.bullet() ||
                      p.m_pProxy1->m_clientObject == &walker.bullet();
    }
    EXPECT_EQ(withWalker, 1) << "the zone only";
}

TEST_F(PhysicsTest, DynamicBodyInsideTriggerStaysEveryStepEvenAtRest) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& zoneLog = Box("Destination", {0, 1, 0}, {4, 2, 4}, true).AddComponent<Recorder>();
    BodyBox("Car", {0, 0.6f, 0}, false);
    Step();
    EXPECT_EQ(zoneLog.Take(), Events{"Enter:Car[Untagged]"});
    // Long enough for the car to settle and fall asleep: it is still inside.
    for (int i = 0; i < 200; ++i) {
        Step();
        ASSERT_EQ(zoneLog.Take(), Events{"Stay:Car[Untagged]"}) << "step " << i;
    }
}

TEST_F(PhysicsTest, ATriggerMovedOntoASleepingBodyEntersIt) {
    // A shelf zone put round a cart that has stood still long enough to fall asleep, a zone switched
    // on round it, and a product flying into it: each is seen, once.
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject& zone = Box("Zone", {0, 0.5f, 5}, glm::vec3(2.0f), true);
    RigidBody& cart = BodyBox("Cart", {0, 0.5f, 0}, false);
    auto& cartLog = cart.object().AddComponent<Recorder>();
    for (int i = 0; i < 300 && !cart.IsSleeping(); ++i) Step();
    ASSERT_TRUE(cart.IsSleeping());
    cartLog.Take();

    zone.transform().SetPosition({0, 0.5f, 0});
    Step();
    EXPECT_EQ(cartLog.Take(), Events{"Enter:Zone[Untagged]"});

    // A zone switched on round it, already overlapping: the counter opening where the cart stands.
    SceneObject& counter = Box("Counter", {0, 0.5f, 0}, glm::vec3(2.0f), true);
    counter.SetActive(false);
    Step();
    cartLog.Take();
    counter.SetActive(true);
    Step();
    Events seen = cartLog.Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Enter:Counter[Untagged]"), 1)
        << testing::PrintToString(seen);

    SceneObject& product = Box("Product", {3, 0.5f, 0}, glm::vec3(0.3f), true);
    Step(5);
    for (float x = 3.0f; x > 0.0f; x -= 0.5f) {
        product.transform().SetPosition({x, 0.5f, 0});
        Step();
    }
    seen = cartLog.Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Enter:Product[Untagged]"), 1)
        << testing::PrintToString(seen);
}

TEST_F(PhysicsTest, DeactivatedColliderExitsAndReactivatedOneEntersAgain) {
    auto& zoneLog = Box("Zone", {0, 0, 0}, glm::vec3(2.0f), true).AddComponent<Recorder>();
    RigidBody& player = BodyBox("Player", {0, 0, 0}, true);
    auto& playerLog = player.object().AddComponent<Recorder>();
    Step();
    EXPECT_EQ(zoneLog.Take(), Events{"Enter:Player[Untagged]"});
    playerLog.Take();

    player.object().SetActive(false);
    EXPECT_EQ(zoneLog.Take(), Events{"Exit:Player[Untagged]"}) << "exit comes with the deactivation";
    EXPECT_TRUE(playerLog.Take().empty()) << "an inactive object hears nothing";
    Step(3);
    EXPECT_TRUE(zoneLog.Take().empty());

    player.object().SetActive(true);
    Step();
    EXPECT_EQ(zoneLog.Take(), Events{"Enter:Player[Untagged]"});
    EXPECT_EQ(playerLog.Take(), Events{"Enter:Zone[Untagged]"});

    // Disabling only the trigger's collider ends the overlap too.
    {
        auto* box = world.Find("Zone")->GetComponent<BoxCollider>();
        box->SetEnabled(false);
        EXPECT_EQ(playerLog.Take(), Events{"Exit:Zone[Untagged]"});
        Step();
        EXPECT_TRUE(playerLog.Take().empty());
    }
}

/// Destroys or deactivates the other object from inside the callback.
class Remover : public Component {
public:
    bool destroy = true;
    int enters = 0;
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        if (destroy) {
            world().Destroy(other.object());
        } else {
            other.object().SetActive(false);
        }
    }
};

TEST_F(PhysicsTest, DestroyingOrDeactivatingTheOtherInsideACallbackIsSafe) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        world.ClearScene();
        SceneObject& zone = Box("Zone", {0, 0, 0}, glm::vec3(4.0f), true);
        auto& remover = zone.AddComponent<Remover>();
        remover.destroy = destroy;
        auto& zoneLog = zone.AddComponent<Recorder>();
        // Two visitors: the first one's removal must not upset delivery to the second.
        BodyBox("A", {-0.5f, 0, 0}, true).object().AddComponent<Recorder>();
        BodyBox("B", {0.5f, 0, 0}, true);
        Step();
        EXPECT_EQ(remover.enters, 2);
        const Events seen = zoneLog.Take();
        ASSERT_EQ(seen.size(), 4u);
        // Both enters first (a removal does not upset the running dispatch), then both exits.
        EXPECT_EQ(seen,
                  (Events{"Enter:A[Untagged]", "Enter:B[Untagged]", "Exit:A[Untagged]", "Exit:B[Untagged]"}));
        Step(2);
        EXPECT_TRUE(zoneLog.Take().empty());
        EXPECT_EQ(world.Find("A") == nullptr, destroy);
    }
}

TEST_F(PhysicsTest, ColliderOnAChildReportsToTheBodyObjectWithTheChildsTag) {
    auto& zoneLog = Box("Water", {0, 0, 0}, glm::vec3(2.0f), true).AddComponent<Recorder>();
    SceneObject& car = world.CreateObject("Car");
    car.transform().SetPosition({5, 0, 0});
    auto& body = car.AddComponent<RigidBody>();
    body.isKinematic = true;
    auto& carLog = car.AddComponent<Recorder>();
    SceneObject& shell = world.CreateObject("Shell", &car);
    shell.SetTag("RCC");
    shell.AddComponent<BoxCollider>().center = {0, 0.5f, 0};
    // A trigger riding on the same body overlaps the shell but is part of the same car.
    SceneObject& sensor = world.CreateObject("Sensor", &car);
    auto& sensorBox = sensor.AddComponent<BoxCollider>();
    sensorBox.isTrigger = true;
    sensorBox.size = glm::vec3(0.5f);
    Step();
    EXPECT_TRUE(carLog.Take().empty());
    body.MovePosition({0, 0, 0});
    Step();
    EXPECT_EQ(zoneLog.Take(), Events{"Enter:Shell[RCC]"});
    EXPECT_EQ(carLog.Take(), Events{"Enter:Water[Untagged]"});
    Step();
    // The sensor follows the car one step behind and then meets the water trigger too.
    EXPECT_EQ(zoneLog.Take(), (Events{"Stay:Shell[RCC]", "Enter:Sensor[Untagged]"}));
}

TEST_F(PhysicsTest, ALastingOverlapsStaysGoToAListenerAddedWhileItLasts) {
    // Nobody on either side hears stays when the car comes in; a listener added later, on the zone or
    // on the car, hears them from the next step on.
    for (const bool onZone : {true, false}) {
        SCOPED_TRACE(onZone ? "on the zone" : "on the car");
        SceneObject& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
        SceneObject& zone = Box("Zone", {0, 1, 0}, {4, 2, 4}, true);
        RigidBody& car = BodyBox("Car", {0, 0.6f, 0}, false);
        Step(5);
        Recorder& late = (onZone ? zone : car.object()).AddComponent<Recorder>();
        Step();
        EXPECT_EQ(late.Take(), Events{onZone ? "Stay:Car[Untagged]" : "Stay:Zone[Untagged]"});
        for (SceneObject* o : {&ground, &zone, &car.object()}) world.Destroy(*o);
        Step();
    }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

/// Counts exits into a tally that outlives the scene.
class ExitTally : public Component {
public:
    int* exits = nullptr;
    void OnTriggerExit(Collider&) override { ++*exits; }
};

TEST_F(PhysicsTest, ClearingTheSceneSendsNoExitsToObjectsOnTheirWayOut) {
    int exits = 0;
    Box("Zone", {0, 0, 0}, glm::vec3(2.0f), true).AddComponent<ExitTally>().exits = &exits;
    BodyBox("Visitor", {0, 0, 0}, true).object().AddComponent<ExitTally>().exits = &exits;
    Step();
    world.ClearScene();
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(physics->colliderCount(), 0u);
    EXPECT_EQ(physics->bodyCount(), 0u);
    // The world goes on with a fresh scene.
    auto& log = Box("Zone2", {0, 0, 0}, glm::vec3(2.0f), true).AddComponent<Recorder>();
    BodyBox("Visitor2", {0, 0, 0}, true);
    Step();
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Enter:Visitor2[Untagged]"});
}

}  // namespace
}  // namespace engine::test
