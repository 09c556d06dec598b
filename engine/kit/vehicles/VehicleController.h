#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentLookup.h"
#include "engine/kit/vehicles/RaycastVehicle.h"
#include "engine/kit/vehicles/VehicleRecovery.h"
#include "engine/kit/vehicles/VehicleTuning.h"

namespace engine {

class RigidBody;

/// Shared part of the car, motorbike and bicycle controllers: a raycast vehicle on the RigidBody of
/// the same object, its wheel layout from the fields, the speed readout, and brakes that hold the
/// vehicle still once it has stopped. With no pedal pressed the engine brakes it; the brake pedal held
/// at a standstill reverses; a vehicle that has fallen off the world or lies on its roof is put back
/// where it last stood on its wheels. The derived controller turns its input record into commands.
class VehicleController : public Component {
public:
    template <class B>
    static void DescribeBase(B& b) {
        b.Field("maxDriveForce", &VehicleController::maxDriveForce)
            .Field("maxBrake", &VehicleController::maxBrake)
            .Field("maxSpeedKmh", &VehicleController::maxSpeedKmh)
            .Field("maxReverseKmh", &VehicleController::maxReverseKmh)
            .Field("engineBraking", &VehicleController::engineBraking)
            .Field("reverseDelay", &VehicleController::reverseDelay)
            .Field("maxSteerDegrees", &VehicleController::maxSteerDegrees)
            .Field("steerSpeed", &VehicleController::steerSpeed)
            .Field("halfTrack", &VehicleController::halfTrack)
            .Field("frontAxle", &VehicleController::frontAxle)
            .Field("rearAxle", &VehicleController::rearAxle)
            .Field("axleHeight", &VehicleController::axleHeight)
            .Field("wheelRadius", &VehicleController::suspension, &VehicleTuning::wheelRadius)
            .Field("suspensionRestLength", &VehicleController::suspension,
                   &VehicleTuning::suspensionRestLength)
            .Field("suspensionStiffness", &VehicleController::suspension, &VehicleTuning::suspensionStiffness)
            .Field("suspensionDamping", &VehicleController::suspension, &VehicleTuning::suspensionDamping)
            .Field("suspensionCompression", &VehicleController::suspension,
                   &VehicleTuning::suspensionCompression)
            .Field("maxSuspensionTravelCm", &VehicleController::suspension,
                   &VehicleTuning::maxSuspensionTravelCm)
            .Field("maxSuspensionForce", &VehicleController::suspension, &VehicleTuning::maxSuspensionForce)
            .Field("frictionSlip", &VehicleController::suspension, &VehicleTuning::frictionSlip)
            .Field("rollInfluence", &VehicleController::suspension, &VehicleTuning::rollInfluence)
            .Field("overturnedSeconds", &VehicleController::recovery, &RecoverySettings::overturnedSeconds)
            .Field("fallDepth", &VehicleController::recovery, &RecoverySettings::fallDepth);
    }

    // Defaults drive a mid-sized car; each vehicle's prefab sets what differs for its kind.

    float maxDriveForce = 3000.0f;  ///< newtons per driven wheel at full throttle
    float maxBrake = 80.0f;
    float maxSpeedKmh = 120.0f;
    float maxReverseKmh = 20.0f;
    /// m/s² a vehicle slows by with no pedal pressed: a released pedal stops it within a few metres.
    float engineBraking = 8.0f;
    /// Seconds the brake pedal must hold the vehicle at rest before holding it on reverses.
    float reverseDelay = 0.35f;
    float maxSteerDegrees = 30.0f;
    float steerSpeed = 3.0f;  ///< how fast the wheels reach the commanded angle, 1/s
    float halfTrack = 0.8f;   ///< sideways distance of the wheels from the centre line
    float frontAxle = 1.3f;   ///< z of the front wheels in the body's axes
    float rearAxle = -1.3f;
    float axleHeight = 0.0f;  ///< y where the suspension is fixed
    /// Springs and tyres, handed to the raycast vehicle when it attaches.
    VehicleTuning suspension;
    /// When the vehicle is put back on its wheels.
    RecoverySettings recovery;

    /// Signed speed along the vehicle's forward axis, km/h: the controller's current speed.
    float currentSpeed() const { return vehicle_.SpeedKmh(); }
    bool grounded() const { return vehicle_.grounded(); }
    /// The steered wheels' angle now, degrees, positive to the right.
    float steerDegrees() const { return steerAngle_ * 57.29578f; }
    /// The driver's commands the last step acted on (what the engine and the tyres should sound like):
    /// the brake pedal held on at a standstill reads as reverse throttle, the handbrake as full brake.
    float throttleInput() const { return lastCommand_.throttle; }
    float brakeInput() const { return lastCommand_.handbrake ? 1.0f : lastCommand_.brake; }

    void OnPhysicsStep() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// What one step asks of the vehicle.
    struct Command {
        float throttle = 0.0f;   ///< -1..1: forward drive, or brake then reverse below 0
        float steer = 0.0f;      ///< -1..1, positive right
        float brake = 0.0f;      ///< 0..1 the brake pedal: brakes, and reverses once held at rest
        bool handbrake = false;  ///< full brake, never reverses
    };
    virtual Command ReadCommand() = 0;
    virtual std::vector<WheelPlacement> Wheels() const;
    /// Extra work after the wheels are set (the two-wheelers keep upright here).
    virtual void AfterDrive(RigidBody& /*body*/, float /*dt*/) {}
    /// Keeps the body upright: it turns about world y only (the two-wheelers' balance).
    static void KeepUpright(RigidBody& body);

    float steerAngle_ = 0.0f;  ///< radians, positive right

private:
    /// The brake pedal held at a standstill becomes reverse throttle.
    Command ResolvePedals(Command cmd, float speed, float dt);
    /// Whether this step is skipped because the vehicle sleeps where it was left: nobody drives it and
    /// it has stood still on its handbrake for a while. Driving it, or anything that wakes its body,
    /// brings it back.
    bool StaysParked(const Command& cmd, float dt);
    /// Puts the vehicle back, at rest and upright, at a place it stood safely before.
    void PutBack(RigidBody& body, const VehicleRecovery::Place& place);

    Command lastCommand_;
    ComponentLookup<RigidBody> body_;
    RaycastVehicle vehicle_;
    VehicleRecovery recovery_;
    float stoppedFor_ = 0.0f;  ///< seconds held at rest on the brake pedal
    float restingFor_ = 0.0f;  ///< seconds left standing on the handbrake
    glm::vec3 restingAt_{0.0f};
    bool reversing_ = false;
};

}  // namespace engine
