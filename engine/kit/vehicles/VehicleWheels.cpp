#include "engine/kit/vehicles/VehicleWheels.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/vehicles/VehicleController.h"

namespace engine {

void VehicleWheels::OnStart() {
    controller_ = object().GetComponent<VehicleController>();
    steeredRest_.clear();
    rollingRest_.clear();
    for (ObjectRef& w : steered) steeredRest_.push_back(w->transform().localRotation());
    for (ObjectRef& w : rolling) rollingRest_.push_back(w->transform().localRotation());
}

void VehicleWheels::OnFrame() {
    if (!controller_) return;
    const float metresPerSecond = controller_->currentSpeed() / 3.6f;
    const float radius = std::max(controller_->suspension.wheelRadius, 0.05f);
    const float turned = glm::degrees(metresPerSecond / radius * world().time().deltaTime);
    spin_ = std::fmod(spin_ + turned, 360.0f);
    if (spin_ < 0.0f) spin_ += 360.0f;
    if (!world().drawn()) return;  // the turn is kept, so the first frame drawn shows the wheels in step
    const glm::quat roll = EulerToQuat({spin_, 0.0f, 0.0f});
    // Yaw after the roll: the wheel spins about its own axle, and the axle is what steers.
    const glm::quat steer = EulerToQuat({spin_, controller_->steerDegrees(), 0.0f});
    for (size_t i = 0; i < steered.size() && i < steeredRest_.size(); ++i)
        steered[static_cast<long long>(i)]->transform().SetLocalRotation(steeredRest_[i] * steer);
    for (size_t i = 0; i < rolling.size() && i < rollingRest_.size(); ++i)
        rolling[static_cast<long long>(i)]->transform().SetLocalRotation(rollingRest_[i] * roll);
}

}  // namespace engine
