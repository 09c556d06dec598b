#include "engine/kit/vehicles/DriveInput.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

DriveInput::Commands DriveInput::Resolve() const {
    // Keys are read when the controller asks, so a physics step sees this frame's keys.
    Commands c;
    if (const SceneObject* controls = driverControls.get(); controls && !controls->activeInHierarchy()) {
        c.handbrake = true;  // nobody at the wheel: parked, whatever a pedal was left holding
        return c;
    }
    const Input* input = useKeys ? world().Get<Input>() : nullptr;
    const float keyThrottle = input ? input->VerticalAxis() : 0.0f;
    const float keySteer = input ? input->HorizontalAxis() : 0.0f;
    c.throttle = std::clamp(keyThrottle != 0.0f ? keyThrottle : throttle, -1.0f, 1.0f);
    c.steer = std::clamp(keySteer != 0.0f ? keySteer : steering, -1.0f, 1.0f);
    c.brake = std::clamp(brake, 0.0f, 1.0f);
    c.handbrake = handbrake || (input && input->KeyHeld(Key::Space));
    return c;
}

}  // namespace engine
