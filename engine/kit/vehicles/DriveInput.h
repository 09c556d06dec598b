#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// The driver's commands of a car or motorbike: one record that the on-screen buttons write (through
/// the handlers) and that held arrow / WASD keys override while `useKeys` is on. Throttle below 0
/// brakes while rolling forward and then reverses; the brake held at a standstill reverses too; Space
/// is the handbrake.
class DriveInput : public Component {
    EC_COMPONENT(DriveInput)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("throttle", &DriveInput::throttle)
            .Field("steering", &DriveInput::steering)
            .Field("brake", &DriveInput::brake)
            .Field("handbrake", &DriveInput::handbrake)
            .Field("useKeys", &DriveInput::useKeys)
            .Field("driverControls", &DriveInput::driverControls)
            .Handler("Throttle", &DriveInput::Throttle)
            .Handler("Steer", &DriveInput::Steer)
            .Handler("Brake", &DriveInput::Brake)
            .Handler("Handbrake", &DriveInput::Handbrake);
    }

    float throttle = 0.0f;  ///< -1..1
    float steering = 0.0f;  ///< -1 left .. 1 right
    float brake = 0.0f;     ///< 0..1
    bool handbrake = false;
    bool useKeys = true;
    /// The driving controls. When set, the vehicle is driven only while they are shown: keys pressed
    /// while walking do not move a parked car, and a car its driver got out of stands on its handbrake.
    ObjectRef driverControls;

    // Button handlers: a press passes its value, a release passes 0 / false.
    void Throttle(float value) { throttle = value; }
    void Steer(float value) { steering = value; }
    void Brake(float value) { brake = value; }
    void Handbrake(bool on) { handbrake = on; }

    struct Commands {
        float throttle = 0.0f;
        float steer = 0.0f;
        float brake = 0.0f;
        bool handbrake = false;
    };
    /// The commands with held keys applied; what the controller acts on.
    Commands Resolve() const;
};

}  // namespace engine
