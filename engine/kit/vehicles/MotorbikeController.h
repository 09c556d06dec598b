#pragma once

#include "engine/kit/vehicles/VehicleController.h"

namespace engine {

class DriveInput;

/// A motorbike on an arcade balance: its two wheels ride on close pairs of suspension rays and it
/// only ever turns about the vertical, so it cannot fall over. Reads the DriveInput on its object or a child.
/// The speed readout is km/h.
class MotorbikeController : public VehicleController {
    EC_COMPONENT(MotorbikeController)
public:
    template <class B>
    static void Describe(B& b) {
        DescribeBase(b);
    }

    void OnStart() override;

protected:
    Command ReadCommand() override;
    std::vector<WheelPlacement> Wheels() const override;
    void AfterDrive(RigidBody& body, float dt) override;

private:
    DriveInput* input_ = nullptr;
};

/// Wheel rays of a two-wheeler: a close pair at each axle, so it stands without tipping sideways.
std::vector<WheelPlacement> TwoWheelerLayout(const VehicleController& v);

}  // namespace engine
