/*
 * Flies the volocopter by forces, torques and a directly set tilt. Controll and EgineControll
 * change the axes and the engine force, and OnPhysicsStep turns these into lift, push, turn and
 * tilt. Both button methods also ease the axes towards 0, so the caller should make one call per
 * physics step, with an empty id when nothing is pressed.
 */
#include "game/vehicles/HelicopterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/vehicles/HeliControlIds.h"
#include "game/vehicles/HeliRotorController.h"

namespace game {
namespace {

constexpr float kRotorDegreesPerForce = 50.0f;
// Added per call, not per second: 50 calls raise the force by 4.
constexpr float kEngineUpStep = 0.08f;
constexpr float kEngineDownStep = 0.12f;

// Stops at the centre: a full step across it would leave the axis swinging about 0 for good, and the
// volocopter would keep turning and drifting while it hovers.
float StepTowardsZero(float value, float step) {
    // Returns the change to add, not the new value: 0.01 with a step of 0.02 gives -0.01, which
    // lands exactly on 0.
    if (value > 0.0f) return -std::min(step, value);
    if (value < 0.0f) return std::min(step, -value);
    return 0.0f;
}

}  // namespace

void HelicopterController::SetEngineForce(float value) {
    for (engine::Ref<HeliRotorController>& rotor : SubRotorController) {
        // The rotor clamps its speed at 3000, so it spins no faster above a force of 60, while the
        // stored force may go on rising.
        rotor->SetRotarSpeed(value * kRotorDegreesPerForce);
    }
    _engineForce = value;
}

glm::vec2 HelicopterController::ReturnToCentre() const {
    const float fdt = world().time().fixedDeltaTime;
    return {StepTowardsZero(hMove.x, fdt), StepTowardsZero(hMove.y, fdt)};
}

void HelicopterController::ApplyAxes(glm::vec2 step) {
    hMove.x = std::clamp(hMove.x + step.x, -1.0f, 1.0f);
    hMove.y = std::clamp(hMove.y + step.y, -1.0f, 1.0f);
}

void HelicopterController::Controll(const std::string& id) {
    const float fdt = world().time().fixedDeltaTime;
    glm::vec2 step = ReturnToCentre();
    // On the ground the id has no effect, yet the axes still ease back through ApplyAxes below.
    if (!IsOnGround) {
        engine::RigidBody& body = *HelicopterModel;
        const float m = body.mass;
        if (id == heli::ForwardPressed) {
            // Forward pushes the body directly, by default with 20 per unit of mass, and leaves
            // the y axis easing back.
            body.AddRelativeForce({0.0f, 0.0f, std::max(0.0f, 2.0f * ForwardForce * m)});
        } else if (id == heli::BackPressed) {
            // Replaces the easing on this axis instead of adding to it; the other axis still
            // eases. With steps of 0.02 it takes 50 calls from 0 to -1.
            step.y = -fdt;
        } else if (id == heli::LeftPressed) {
            step.x = -fdt;
        } else if (id == heli::RightPressed) {
            step.x = fdt;
        } else if (id == heli::TurnRightPressed) {
            // The further the y axis is from 0, the weaker the turn: 1.3 at the centre, 0.3 at -1.
            body.AddRelativeTorque({0.0f, (turnForcePercent - std::abs(hMove.y)) * m, 0.0f});
        } else if (id == heli::TurnLeftPressed) {
            body.AddRelativeTorque({0.0f, -(turnForcePercent - std::abs(hMove.y)) * m, 0.0f});
        }
    }
    ApplyAxes(step);
}

void HelicopterController::EgineControll(const std::string& id) {
    const glm::vec2 step = ReturnToCentre();
    if (id == heli::SpeedUpPressed) {
        SetEngineForce(EngineForce() + kEngineUpStep);
    } else if (id == heli::SpeedDownPressed) {
        SetEngineForce(EngineForce() - kEngineDownStep);
        // From 0.05 a step down gives -0.07; the second call brings the stored force back to 0.
        if (EngineForce() < 0.0f) SetEngineForce(0.0f);
    }
    ApplyAxes(step);
}

void HelicopterController::OnPhysicsStep() {
    engine::RigidBody& body = *HelicopterModel;
    const float fdt = world().time().fixedDeltaTime;
    LiftProcess(body);
    MoveProcess(body, fdt);
    TiltProcess(body, world().time().Delta());
}

void HelicopterController::LiftProcess(engine::RigidBody& body) {
    const float h = body.transform().position().y;
    // With a force of 12 at height 25 of 100 the lift is 9 per unit of mass. The clamp keeps it at
    // 0 above EffectiveHeight and at full force below height 0.
    const float lift = engine::Lerp(0.0f, EngineForce(), 1.0f - engine::Clamp01(h / EffectiveHeight));
    body.AddRelativeForce({0.0f, lift * body.mass, 0.0f});
}

void HelicopterController::MoveProcess(engine::RigidBody& body, float fdt) {
    const float m = body.mass;
    const float turn =
        engine::Lerp(hMove.x, hMove.x * (turnTiltForcePercent - std::abs(hMove.y)), std::max(0.0f, hMove.y));
    // Closes part of the gap each step: with TurnForce 3 and a step of 0.02 that is 6 percent.
    hTurn = engine::Lerp(hTurn, TurnForce * turn, fdt * TurnForce);
    body.AddRelativeTorque({0.0f, hTurn * m, 0.0f});
    body.AddRelativeForce({0.0f, 0.0f, std::max(0.0f, hMove.y * ForwardForce * m)});
}

void HelicopterController::TiltProcess(engine::RigidBody& body, float dt) {
    hTilt.x = engine::Lerp(hTilt.x, hMove.x * TurnTiltForce, dt);
    hTilt.y = engine::Lerp(hTilt.y, hMove.y * ForwardTiltForce, dt);
    engine::Transform& t = body.transform();
    // Yaw is read back and kept because the torques steer it; pitch and roll are overwritten from
    // hTilt each step.
    const float yaw = t.localEulerAngles().y;
    t.SetLocalEulerAngles({hTilt.y, yaw, -hTilt.x});
}

void HelicopterController::OnCollisionBegin(const engine::Collision&) {
    IsOnGround = true;
    engine::Log::Info("on Ground.");
}

void HelicopterController::OnCollisionEnd(const engine::Collision&) {
    IsOnGround = false;
}

}  // namespace game
