#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/ConfigFault.h"
#include "engine/core/Ref.h"

namespace engine {

class VehicleController;

/// Turns a vehicle's wheel models with its controller: the steered wheels about the vertical by the
/// steering angle, and every wheel about its axle by the distance the vehicle rolls. Purely for the
/// eye (so left alone while the world's frames are not drawn); the physics has its own wheels. The
/// controller is the one on the same object.
class VehicleWheels : public Component {
    EC_COMPONENT(VehicleWheels)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("steered", &VehicleWheels::steered).Field("rolling", &VehicleWheels::rolling);
    }

    /// Wheels that steer and roll (the front wheels).
    SceneArray<ObjectRef> steered;
    /// Wheels that only roll.
    SceneArray<ObjectRef> rolling;

    /// Degrees turned about the axle so far, 0..360.
    float spinDegrees() const { return spin_; }

    void OnStart() override;
    void OnFrame() override;

private:
    VehicleController* controller_ = nullptr;
    // Each wheel's placement in the model, which the turns are added to.
    std::vector<glm::quat> steeredRest_, rollingRest_;
    float spin_ = 0.0f;
};

}  // namespace engine
