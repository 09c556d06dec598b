#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// The rider's commands of a bicycle, shared by its components. On-screen buttons write it; the
/// bicycle controller reads it every frame. With `useKeys`, held arrow / WASD keys win over the
/// buttons' values (up / W pedals, down / S brakes and then rolls back, Space is the rear brake).
/// Reverse held without pedalling brakes and then rolls back, like the brake pedal of a car.
class RiderInput : public Component {
    EC_COMPONENT(RiderInput)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("Vertical", &RiderInput::Vertical)
            .Field("Horizontal", &RiderInput::Horizontal)
            .Field("reverse", &RiderInput::reverse)
            .Field("massShiftForward", &RiderInput::massShiftForward)
            .Field("massShiftSideways", &RiderInput::massShiftSideways)
            .Field("rearBrake", &RiderInput::rearBrake)
            .Field("restartBike", &RiderInput::restartBike)
            .Field("fullRestartBike", &RiderInput::fullRestartBike)
            .Field("useKeys", &RiderInput::useKeys)
            .Field("driverControls", &RiderInput::driverControls);
    }

    float Vertical = 0.0f;    ///< pedal: positive forward, 0 none
    float Horizontal = 0.0f;  ///< steering: negative left, positive right
    bool reverse = false;     ///< pedalling drives backwards
    float massShiftForward = 0.0f;
    float massShiftSideways = 0.0f;
    bool rearBrake = false;
    bool restartBike = false;      ///< put upright where it stands
    bool fullRestartBike = false;  ///< back to where it started
    bool useKeys = true;
    /// The riding controls. When set, the bicycle is ridden only while they are shown; left by its
    /// rider it stands on its brake.
    ObjectRef driverControls;

    /// The commands with held keys applied; what the controller acts on.
    struct Commands {
        float pedal = 0.0f;  ///< -1..1, negative while reverse is selected
        float steer = 0.0f;  ///< -1..1
        bool brake = false;
    };
    Commands Resolve() const;
};

}  // namespace engine
