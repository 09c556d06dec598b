// The volocopter on the engine's physics: engine steps and rotor speeds, lift fading with height, the
// flight buttons' steps in the air and on the ground, ground contact, the rotors' spin, the button
// panel's one call a step, and a whole flight from the ground up and back down.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "GameFixture.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "game/vehicles/HeliControlIds.h"
#include "game/vehicles/HeliRotorController.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/VolocopterPanel.h"

namespace game::test {
namespace {

using engine::Log;
// Seconds per frame, fifty frames to the second. One control call moves or eases an axis by the
// same 0.02, and the axis expectations use this constant for that as well.
constexpr float kStep = 0.02f;
constexpr float kMass = 600.0f;

// Turns a Bullet vector into a glm one, so that the tests can compare it whole; Bullet's padding
// component is dropped.
glm::vec3 Of(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Puts a 600 kg craft with two rotors on a flat ground and offers two ways to test it: calling the
// controller by hand and reading Bullet's summed forces, or running frames and reading the motion.
// The raw pointers refer to components that the scene objects hold.
class Volocopter : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::InstallPhysics(world);
        engine::SceneObject& ground = Make("Ground");
        // Half the 1 m thickness below zero puts the top face of the ground at y = 0.
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().size = {400.0f, 1.0f, 400.0f};

        engine::SceneObject& v = Make("Volocopter");
        body = &v.AddComponent<engine::RigidBody>();
        body->mass = kMass;
        body->drag = 1.5f;
        body->angularDrag = 3.0f;
        engine::BoxCollider& box = v.AddComponent<engine::BoxCollider>();
        box.size = {2.0f, 1.2f, 2.0f};
        // Half of the 1.2 m height above the origin puts the bottom of the box at the object's own
        // origin, so Height() reads about 0 when the craft stands on the ground.
        box.center = {0.0f, 0.6f, 0.0f};
        heli = &v.AddComponent<HelicopterController>();
        heli->HelicopterModel = body;
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& r = Make(("Rotor" + std::to_string(i)).c_str(), &v);
            r.transform().SetLocalPosition({i ? 1.0f : -1.0f, 1.5f, 0.0f});
            rotors.push_back(&r.AddComponent<HeliRotorController>());
            heli->SubRotorController.items().push_back(rotors.back());
        }
        // One frame lets the craft meet the ground before a test begins. The log is cleared after
        // it, so a landing message found later comes from the test itself.
        world.Frame(kStep);
        Log::Clear();
    }

    /// In the air without gravity, level at `height`, so one step shows a force as a velocity change.
    void Float(float height) {
        // With gravity and drag gone, one frame changes the velocity by force / mass x 0.02 and by
        // nothing else.
        body->useGravity = false;
        body->drag = 0.0f;
        body->Refresh();
        body->transform().SetPosition({0.0f, height, 0.0f});
        body->SetVelocity(glm::vec3(0.0f));
        // Set by hand, because no physics step has run since the move that could have ended the
        // contact.
        heli->IsOnGround = false;
    }
    /// Sideways axis to x (0..1, in whole steps) while the forward axis stays 0.
    void Sideways(int steps) {
        // Each call adds 0.02, so 25 steps give 0.5. No frame runs here, so whatever force the
        // calls apply stays summed up in the body until ClearForces() or the next step.
        heli->IsOnGround = false;
        for (int i = 0; i < steps; ++i) heli->Controll(std::string(heli::RightPressed));
    }
    // Empties Bullet's sums of force and torque, so the next reading shows just the calls made
    // after this one.
    void ClearForces() { body->bullet().clearForces(); }
    glm::vec3 Force() { return Of(body->bullet().getTotalForce()); }
    glm::vec3 Torque() { return Of(body->bullet().getTotalTorque()); }
    void Run(float seconds) {
        // Rounded rather than cut, since a float quotient a hair under a whole number would lose a
        // frame: 2.5 s must give 125 frames.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) world.Frame(kStep);
    }
    float Height() { return body->transform().position().y; }
    // Degrees about the vertical, 0 facing +z and 90 facing +x. The result jumps at 180, so the
    // difference of two headings is meaningful for turns of less than half a circle.
    float Heading() {
        const glm::vec3 f = body->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    engine::RigidBody* body = nullptr;
    HelicopterController* heli = nullptr;
    std::vector<HeliRotorController*> rotors;
};

TEST_F(Volocopter, EngineStepsSetTheForceAndEveryRotorsSpeedOnTheGroundToo) {
    ASSERT_TRUE(heli->IsOnGround);
    // Less than one step down, so the first call has to stop at zero instead of going negative,
    // and the second has to stay there.
    heli->SetEngineForce(0.05f);
    heli->EgineControll(std::string(heli::SpeedDownPressed));
    EXPECT_EQ(heli->EngineForce(), 0.0f);
    for (HeliRotorController* r : rotors) EXPECT_EQ(r->RotarSpeed(), 0.0f);
    heli->EgineControll(std::string(heli::SpeedDownPressed));
    EXPECT_EQ(heli->EngineForce(), 0.0f);
    heli->EgineControll(std::string(heli::SpeedUpPressed));
    EXPECT_FLOAT_EQ(heli->EngineForce(), 0.08f);
    // Rotor speed is 50 times the engine force: 0.08 gives 4 and 20 gives 1000. A force of 70
    // would give 3500 and is held at 3000.
    for (HeliRotorController* r : rotors) EXPECT_FLOAT_EQ(r->RotarSpeed(), 4.0f);
    heli->SetEngineForce(70.0f);
    for (HeliRotorController* r : rotors) EXPECT_EQ(r->RotarSpeed(), 3000.0f);
    EXPECT_EQ(heli->EngineForce(), 70.0f);  // the force itself has no upper limit
    heli->SetEngineForce(20.0f);
    for (HeliRotorController* r : rotors) EXPECT_FLOAT_EQ(r->RotarSpeed(), 1000.0f);
    // Only the exact identifiers work the engine.
    for (const char* id : {"speedUpPressed", "SpeedUp", "", "ForwardPressed"}) heli->EgineControll(id);
    EXPECT_EQ(heli->EngineForce(), 20.0f);
}

// The lift per unit of mass is force x (1 - height / 100), with the factor held between 0 and 1. A
// force of 20 gives 15 at height 25. Below the ground it stays 20 instead of growing to 21, and at
// 150 it stays 0 instead of pulling down with 10.
TEST_F(Volocopter, LiftEqualsTheEngineForcePerMassAtTheGroundAndFadesToNothingAtTheEffectiveHeight) {
    struct Case {
        float height, perMass;
    };
    const float force = 20.0f;
    for (const Case& c : {Case{-5.0f, 20.0f}, Case{0.0f, 20.0f}, Case{25.0f, 15.0f}, Case{50.0f, 10.0f},
                          Case{100.0f, 0.0f}, Case{150.0f, 0.0f}}) {
        // Resets height and velocity, so that no case inherits the speed gained in the one before.
        Float(c.height);
        heli->SetEngineForce(force);
        world.Frame(kStep);
        // Lift per mass times one frame is the speed gained: at height 25, 15 x 0.02 = 0.3 m/s.
        EXPECT_NEAR(body->velocity().y, c.perMass * kStep, 1e-4f) << "at height " << c.height;
    }
}

TEST_F(Volocopter, OnTheGroundTheFlightButtonsOnlyEaseTheAxesBackAndPushNothing) {
    // 25 calls bring x to 0.5. The ten back calls then take y to -0.2 while x eases by 0.02 a call
    // to 0.3, which gives the two start values.
    Sideways(25);
    for (int i = 0; i < 10; ++i) heli->Controll(std::string(heli::BackPressed));
    const glm::vec2 start = heli->controlAxes();
    ASSERT_NEAR(start.x, 0.3f, 1e-5f);
    ASSERT_NEAR(start.y, -0.2f, 1e-5f);
    heli->IsOnGround = true;
    // Six calls of 0.02 end at (0.18, -0.08). Neither axis reaches the centre on the way, so a
    // full step can be expected from each call.
    glm::vec2 expected = start;
    for (std::string_view id : {heli::ForwardPressed, heli::BackPressed, heli::LeftPressed,
                                heli::RightPressed, heli::TurnLeftPressed, heli::TurnRightPressed}) {
        // The calls that set up the axes were made as if in the air and may have left forces
        // behind, which would hide what the ground calls do.
        ClearForces();
        heli->Controll(std::string(id));
        expected += glm::vec2(-kStep, kStep);
        EXPECT_NEAR(heli->controlAxes().x, expected.x, 1e-5f) << id;
        EXPECT_NEAR(heli->controlAxes().y, expected.y, 1e-5f) << id;
        EXPECT_EQ(Force(), glm::vec3(0.0f)) << id;
        EXPECT_EQ(Torque(), glm::vec3(0.0f)) << id;
    }
}

TEST_F(Volocopter, AnAbsentOrUnknownIdentifierOnlyEasesTheAxesInTheAirToo) {
    Float(10.0f);
    // x starts at 0.2 and the five names bring it down to 0.1, so it stays clear of the centre,
    // where a step would be cut short.
    Sideways(10);
    for (const char* id : {"", "Forward", "forwardPressed", "RIGHTPRESSED", "SpeedUpPressed"}) {
        const glm::vec2 before = heli->controlAxes();
        ClearForces();
        heli->Controll(id);
        EXPECT_NEAR(heli->controlAxes().x, before.x - kStep, 1e-5f) << id;
        EXPECT_EQ(heli->controlAxes().y, 0.0f) << id;
        EXPECT_EQ(Force(), glm::vec3(0.0f)) << id;
        EXPECT_EQ(Torque(), glm::vec3(0.0f)) << id;
    }
    // None of the names, SpeedUpPressed included, reaches the engine through Controll.
    EXPECT_EQ(heli->EngineForce(), 0.0f);
}

TEST_F(Volocopter, TheAxesStayWithinOneAndAnAxisCallOnlyPushesItsOwnAxis) {
    // 60 steps would add up to 1.2, so the axis has been held at 1 for the last ten of them.
    Sideways(60);
    EXPECT_EQ(heli->controlAxes().x, 1.0f);
    heli->Controll(std::string(heli::RightPressed));
    EXPECT_EQ(heli->controlAxes().x, 1.0f);
    // From 1 to -1 takes 100 calls; the other 20 press against the limit.
    for (int i = 0; i < 120; ++i) heli->Controll(std::string(heli::LeftPressed));
    EXPECT_EQ(heli->controlAxes().x, -1.0f);
    // 50 calls take y to -1, and during the same calls x eases from -1 back to 0, so one loop
    // shows both the limit and the easing.
    for (int i = 0; i < 120; ++i) heli->Controll(std::string(heli::BackPressed));
    EXPECT_EQ(heli->controlAxes(), glm::vec2(0.0f, -1.0f));
    for (int i = 0; i < 10; ++i) heli->EgineControll(std::string(heli::SpeedUpPressed));
    EXPECT_NEAR(heli->controlAxes().y, -0.8f, 1e-5f);  // the engine's calls ease back too
}

// Easing stops at the centre instead of swinging a step past it ever after.
TEST_F(Volocopter, EasedAxesComeToRestExactlyAtTheCentre) {
    // Leaves x at 0.08 and y at -0.06 once the back calls have eased x, so the axes approach the
    // centre from opposite sides and arrive at different calls.
    Sideways(7);
    for (int i = 0; i < 3; ++i) heli->Controll(std::string(heli::BackPressed));
    for (int i = 0; i < 30; ++i) {
        heli->Controll("");
        EXPECT_GE(heli->controlAxes().x, 0.0f);
        EXPECT_LE(heli->controlAxes().y, 0.0f);
    }
    // Compared exactly on purpose: float sums of 0.02 need not cancel to zero, so the last easing
    // step has to land on the centre itself.
    EXPECT_EQ(heli->controlAxes(), glm::vec2(0.0f));
}

TEST_F(Volocopter, InTheAirForwardPushesAlongTheBodyAndTheTurnsTwistItAboutItsUpAxis) {
    Float(10.0f);
    body->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});                        // facing +x
    for (int i = 0; i < 25; ++i) heli->Controll(std::string(heli::BackPressed));  // forward axis -0.5
    // Drops whatever the 25 back calls applied, so that the reading holds the forward push alone.
    ClearForces();
    heli->Controll(std::string(heli::ForwardPressed));
    const glm::vec3 f = Force();
    // The push is 2 x ForwardForce per unit of mass along the body's own forward. After the
    // quarter turn that is world +x, the frame in which Bullet sums forces, and it points forward
    // although the axis stands at -0.5.
    EXPECT_NEAR(f.x, 2.0f * heli->ForwardForce * kMass, 1e-2f);
    EXPECT_NEAR(f.y, 0.0f, 1e-2f);
    EXPECT_NEAR(f.z, 0.0f, 1e-2f);
    EXPECT_NEAR(heli->controlAxes().y, -0.48f, 1e-5f);  // forward does not push the axis, it eases back

    // The twist weakens as the forward axis moves out, in either direction. It is worked out from
    // the axis as it stood before the call, so the value has to be read first.
    const float y = std::abs(heli->controlAxes().y);
    ClearForces();
    heli->Controll(std::string(heli::TurnRightPressed));
    EXPECT_NEAR(Torque().y, (heli->turnForcePercent - y) * kMass, 1e-2f);
    // Read again, because using a value that has since eased by 0.02 would put the expected torque
    // off by 0.02 x 600 = 12.
    const float y2 = std::abs(heli->controlAxes().y);
    ClearForces();
    heli->Controll(std::string(heli::TurnLeftPressed));
    EXPECT_NEAR(Torque().y, -(heli->turnForcePercent - y2) * kMass, 1e-2f);
}

TEST_F(Volocopter, GroundContactFollowsTheLatestCollisionAndLogsTheLanding) {
    body->transform().SetPosition({0.0f, 3.0f, 0.0f});
    Run(0.1f);
    EXPECT_FALSE(heli->IsOnGround);  // lifted off the ground: the contact ended
    // The fall from 3 m takes about a second with the drag, so two seconds leave time for the
    // contact to be reported.
    Run(2.0f);
    EXPECT_TRUE(heli->IsOnGround);
    EXPECT_TRUE(Log::Contains("on Ground."));
}

TEST_F(Volocopter, ARotorSpinsAboutItsAxisKeepingTheOtherAnglesAndStandsStillAtSpeedZero) {
    engine::SceneObject& o = Make("Spinner");
    o.transform().SetLocalEulerAngles({10.0f, 30.0f, 0.0f});
    HeliRotorController& r = o.AddComponent<HeliRotorController>();
    r.RotateAxis = Axis::Y;
    const glm::quat start = o.transform().localRotation();
    Run(0.5f);
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared: 1 means that nothing turned.
    EXPECT_GT(std::abs(glm::dot(o.transform().localRotation(), start)), 1.0f - 1e-6f);
    r.SetRotarSpeed(5000.0f);
    EXPECT_EQ(r.RotarSpeed(), 3000.0f);
    r.SetRotarSpeed(-10.0f);
    EXPECT_EQ(r.RotarSpeed(), 0.0f);
    // 900 degrees a second for 0.1 s is 90 degrees, which takes the y angle from 30 to 120.
    r.SetRotarSpeed(900.0f);
    Run(0.1f);  // 90 degrees further
    const glm::vec3 angles = o.transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 120.0f, 1e-2f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    EXPECT_GE(r.spinAngle(), 0.0f);
    Run(1.0f);  // 900 degrees further
    EXPECT_LT(r.spinAngle(), 360.0f);
    // The angle goes on from 120 to 1020 and is wrapped into 0 to 360: 1020 - 720 = 300.
    EXPECT_NEAR(r.spinAngle(), 300.0f, 1e-2f);
}

/// The volocopter's panel with a button per identifier, as the gameplay scene has it.
class VolocopterPanelTest : public Volocopter {
protected:
    void SetUp() override {
        // Has to come first, since the panel is given the controller that it creates.
        Volocopter::SetUp();
        engine::SceneObject& p = Make("Panel");
        panel = &p.AddComponent<VolocopterPanel>();
        panel->helicopter = heli;
        for (std::string_view id :
             {heli::SpeedUpPressed, heli::SpeedDownPressed, heli::ForwardPressed, heli::BackPressed,
              heli::LeftPressed, heli::RightPressed, heli::TurnLeftPressed, heli::TurnRightPressed}) {
            engine::Button& b = Make(std::string(id).c_str(), &p).AddComponent<engine::Button>();
            panel->buttons.items().push_back({&b, std::string(id)});
        }
    }
    // Throws for an identifier that has no button, so a wrong name fails the test with a message
    // instead of following a null pointer.
    engine::Button& ButtonOf(std::string_view id) {
        for (HeliButton& b : panel->buttons) {
            if (b.id == id) return *b.button;
        }
        throw std::runtime_error("no button");
    }
    // Presses without letting go. The tests run at least one frame after Hold or Let before they
    // look at the result.
    void Hold(std::string_view id) { ButtonOf(id).PointerDown(); }
    void Let(std::string_view id) { ButtonOf(id).PointerUp(); }
    engine::Input& Keys() { return *world.Get<engine::Input>(); }

    VolocopterPanel* panel = nullptr;
};

TEST_F(VolocopterPanelTest, EachStepTheButtonPressedLastActsAndWithNoneHeldTheAxesEaseBack) {
    Float(10.0f);
    Hold(heli::RightPressed);
    Run(0.2f);
    EXPECT_NEAR(heli->controlAxes().x, 0.2f, 1e-4f);  // one step of the axis each physics step
    // Right is still held, but the later press acts alone: x eases from 0.2 to 0.18 while y takes
    // its first step. Letting go of back hands control to right again.
    Hold(heli::BackPressed);
    world.Frame(kStep);
    EXPECT_EQ(panel->currentId(), heli::BackPressed);
    EXPECT_NEAR(heli->controlAxes().x, 0.18f, 1e-4f);
    EXPECT_NEAR(heli->controlAxes().y, -0.02f, 1e-4f);
    Let(heli::BackPressed);
    world.Frame(kStep);
    EXPECT_EQ(panel->currentId(), heli::RightPressed);
    Let(heli::RightPressed);
    // 30 frames, where easing x from 0.2 needs ten.
    Run(0.6f);
    EXPECT_EQ(panel->currentId(), "");
    EXPECT_EQ(heli->controlAxes(), glm::vec2(0.0f));

    Hold(heli::SpeedUpPressed);
    Run(0.2f);
    // Ten frames of 0.08 each.
    EXPECT_NEAR(heli->EngineForce(), 0.8f, 1e-4f);
    Let(heli::SpeedUpPressed);
    Run(0.2f);
    EXPECT_NEAR(heli->EngineForce(), 0.8f, 1e-4f);  // the engine keeps its force when let go
}

TEST_F(VolocopterPanelTest, TheKeysFlyItToo) {
    Float(10.0f);
    Keys().QueueKey(engine::Key::W, true);
    Run(0.2f);
    EXPECT_NEAR(heli->EngineForce(), 0.8f, 1e-4f);
    Keys().QueueKey(engine::Key::W, false);
    Keys().QueueKey(engine::Key::Left, true);
    Run(0.2f);
    EXPECT_NEAR(heli->controlAxes().x, -0.2f, 1e-4f);
    Hold(heli::RightPressed);  // a button pressed after the key wins
    world.Frame(kStep);
    EXPECT_EQ(panel->currentId(), heli::RightPressed);
    Let(heli::RightPressed);
    Keys().QueueKey(engine::Key::Left, false);
    Keys().QueueKey(engine::Key::S, true);
    world.Frame(kStep);
    EXPECT_EQ(panel->currentId(), heli::SpeedDownPressed);
    Keys().QueueKey(engine::Key::S, false);
    // With keys switched off a fresh key press gives no identifier; the buttons are not touched
    // here.
    panel->useKeys = false;
    Keys().QueueKey(engine::Key::Up, true);
    world.Frame(kStep);
    EXPECT_EQ(panel->currentId(), "");
}

TEST_F(VolocopterPanelTest, AHiddenPanelForgetsWhatWasHeld) {
    Hold(heli::SpeedUpPressed);
    Run(0.1f);
    // The pointer is never lifted, so hiding the panel has to drop the press by itself. Five
    // frames gave 0.4, and a press that survived would bring it to 0.8.
    panel->object().SetActive(false);
    panel->object().SetActive(true);
    Run(0.1f);
    EXPECT_EQ(panel->currentId(), "");
    EXPECT_NEAR(heli->EngineForce(), 0.4f, 1e-4f);
}

// A whole flight on the panel: engine up from the ground until it lifts off, a hover that settles where
// the fading lift carries the weight, forward flight, a turn to the right, and back down to rest.
TEST_F(VolocopterPanelTest, ItLiftsOffHoversFliesForwardTurnsAndLands) {
    ASSERT_TRUE(heli->IsOnGround);
    Hold(heli::SpeedUpPressed);
    float liftOff = 0.0f;
    // Lift passes the weight when the force exceeds 9.81, after about 123 steps of 0.08. The limit
    // of 500 ends the loop if the craft stays down.
    for (int i = 0; i < 500 && heli->IsOnGround; ++i) world.Frame(kStep);
    liftOff = heli->EngineForce();
    EXPECT_FALSE(heli->IsOnGround);
    EXPECT_GT(liftOff, 9.0f);   // not before the lift carries the weight
    EXPECT_LT(liftOff, 10.5f);  // nor much after
    while (heli->EngineForce() < 12.0f) world.Frame(kStep);
    Let(heli::SpeedUpPressed);

    // Hover: lift x (1 - h / 100) = g settles the height, slowly under the drag.
    const float g = 9.81f;
    // A force of 12 gives 100 x (1 - 9.81 / 12), about 18 m. The force is read back because the
    // climb loop may end slightly above 12.
    const float hover = 100.0f * (1.0f - g / heli->EngineForce());
    // The fading lift pulls towards the hover height with 0.12 per metre against a drag of 1.5, so
    // the gap shrinks with a time constant near 12 s. After 45 s it is well under a metre.
    Run(45.0f);
    EXPECT_NEAR(Height(), hover, 1.0f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.2f);
    EXPECT_NEAR(glm::length(glm::vec2(body->velocity().x, body->velocity().z)), 0.0f, 0.1f);
    EXPECT_NEAR(heli->tilt().x, 0.0f, 1e-3f);
    EXPECT_NEAR(heli->tilt().y, 0.0f, 1e-3f);

    // Forward, along the way it faces.
    const glm::vec3 before = body->transform().position();
    const float heading = Heading();
    Hold(heli::ForwardPressed);
    Run(2.0f);
    Let(heli::ForwardPressed);
    const glm::vec3 moved = body->transform().position() - before;
    EXPECT_GT(moved.z, 10.0f);
    EXPECT_NEAR(moved.x, 0.0f, 0.5f);
    EXPECT_GT(body->velocity().z, 5.0f);
    EXPECT_NEAR(Height(), hover, 2.0f);

    // A right turn: clockwise seen from above.
    Hold(heli::TurnRightPressed);
    Run(1.5f);
    Let(heli::TurnRightPressed);
    // Time for the angular drag to stop the spin before the heading is read.
    Run(2.0f);
    EXPECT_GT(Heading() - heading, 20.0f);

    // Down: the engine off, it sinks, lands and rests level on the ground.
    Log::Clear();
    Hold(heli::SpeedDownPressed);
    // 125 frames. At the 0.08 of a step up they would take off just 10 of the 12, so this check
    // also needs the step down to be larger.
    Run(2.5f);
    EXPECT_EQ(heli->EngineForce(), 0.0f);
    for (HeliRotorController* r : rotors) EXPECT_EQ(r->RotarSpeed(), 0.0f);
    Let(heli::SpeedDownPressed);
    // With a drag of 1.5 the sinking speed levels off near 9.81 / 1.5 = 6.5 m/s, so the 18 m take
    // a few seconds and the rest is for settling.
    Run(12.0f);
    EXPECT_TRUE(heli->IsOnGround);
    EXPECT_TRUE(Log::Contains("on Ground."));
    EXPECT_NEAR(Height(), 0.0f, 0.05f);
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(body->transform().up().y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace game::test
