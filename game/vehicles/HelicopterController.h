#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/RigidBody.h"

namespace game {

class HeliRotorController;

/// The volocopter's flight model: button calls become two control axes and an engine force; every
/// physics step lifts (fading with height), pushes and turns the body and tilts it with the axes.
/// All forces are scaled by the body's mass, so the tuning values read as accelerations.
class HelicopterController : public engine::Component {
    EC_COMPONENT(HelicopterController)
public:
    engine::Ref<engine::RigidBody> HelicopterModel;
    engine::SceneArray<engine::Ref<HeliRotorController>> SubRotorController;
    float TurnForce = 3.0f;
    float ForwardForce = 10.0f;
    float ForwardTiltForce = 20.0f;  ///< pitch in degrees at full forward axis
    float TurnTiltForce = 30.0f;     ///< roll in degrees at full sideways axis
    float EffectiveHeight = 100.0f;  ///< world height where the lift has faded to 0
    float turnTiltForcePercent = 1.5f;
    float turnForcePercent = 1.3f;
    /// Set when a collision of the volocopter begins, cleared when one ends.
    bool IsOnGround = true;

    float EngineForce() const { return _engineForce; }
    /// Sets every rotor's speed to value x 50 first, then stores the value.
    void SetEngineForce(float value);
    /// x sideways (negative left), y forward (negative back); each within -1..1.
    glm::vec2 controlAxes() const { return hMove; }
    glm::vec2 tilt() const { return hTilt; }
    float turn() const { return hTurn; }

    /// One flight-control step for the button named id (forward, back, left, right, turns).
    void Controll(const std::string& id);
    /// One engine step for the button named id (engine up, engine down).
    void EgineControll(const std::string& id);

    void OnPhysicsStep() override;
    void OnCollisionBegin(const engine::Collision& collision) override;
    void OnCollisionEnd(const engine::Collision& collision) override;

    template <class B>
    static void Describe(B& b) {
        b.Field("HelicopterModel", &HelicopterController::HelicopterModel)
            .Field("SubRotorController", &HelicopterController::SubRotorController)
            .Field("TurnForce", &HelicopterController::TurnForce)
            .Field("ForwardForce", &HelicopterController::ForwardForce)
            .Field("ForwardTiltForce", &HelicopterController::ForwardTiltForce)
            .Field("TurnTiltForce", &HelicopterController::TurnTiltForce)
            .Field("EffectiveHeight", &HelicopterController::EffectiveHeight)
            .Field("turnTiltForcePercent", &HelicopterController::turnTiltForcePercent)
            .Field("turnForcePercent", &HelicopterController::turnForcePercent)
            .Field("IsOnGround", &HelicopterController::IsOnGround)
            .Handler("Controll", &HelicopterController::Controll)
            .Handler("EgineControll", &HelicopterController::EgineControll);
    }

private:
    /// One physics step towards the centre for each axis.
    glm::vec2 ReturnToCentre() const;
    void ApplyAxes(glm::vec2 step);
    void LiftProcess(engine::RigidBody& body);
    void MoveProcess(engine::RigidBody& body, float fdt);
    void TiltProcess(engine::RigidBody& body, float dt);

    float _engineForce = 0.0f;
    glm::vec2 hMove{0.0f};
    glm::vec2 hTilt{0.0f};
    float hTurn = 0.0f;
};

}  // namespace game
