#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/kit/vehicles/VehicleController.h"

namespace engine {

class RiderInput;

/// A bicycle on an arcade balance, pedalled and steered from the RiderInput on its object or a child
/// (one is added when there is none). Pedalling with reverse selected rolls it backwards; the rider's
/// restart requests put it upright where it stands or back where it started. Speed readout: km/h.
class BicycleController : public VehicleController {
    EC_COMPONENT(BicycleController)
public:
    template <class B>
    static void Describe(B& b) {
        DescribeBase(b);
    }

    RiderInput* riderInput() const { return input_; }

    void OnStart() override;

protected:
    Command ReadCommand() override;
    std::vector<WheelPlacement> Wheels() const override;
    void AfterDrive(RigidBody& body, float dt) override;

private:
    void Restart(RigidBody& body, const glm::vec3& position, const glm::quat& rotation);

    RiderInput* input_ = nullptr;
    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
