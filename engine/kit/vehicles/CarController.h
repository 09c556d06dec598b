#pragma once

#include "engine/kit/vehicles/VehicleController.h"

namespace engine {

class DriveInput;

/// A four-wheeled car: front wheels steer, rear wheels drive. Reads the DriveInput on its object or
/// a child (one is added when there is none). The speed readout is km/h.
class CarController : public VehicleController {
    EC_COMPONENT(CarController)
public:
    template <class B>
    static void Describe(B& b) {
        DescribeBase(b);
    }

    void OnStart() override;

protected:
    Command ReadCommand() override;

private:
    DriveInput* input_ = nullptr;
};

}  // namespace engine
