#include "engine/kit/vehicles/RiderInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

RiderInput::Commands RiderInput::Resolve() const {
    // Keys are read when the controller asks, so a physics step sees this frame's keys.
    Commands c;
    if (const SceneObject* controls = driverControls.get(); controls && !controls->activeInHierarchy()) {
        c.brake = true;  // nobody on the saddle: it stands
        return c;
    }
    const Input* input = useKeys ? world().Get<Input>() : nullptr;
    const float keyVertical = input ? input->VerticalAxis() : 0.0f;
    const float keyHorizontal = input ? input->HorizontalAxis() : 0.0f;
    if (keyVertical != 0.0f) {
        c.pedal = keyVertical;  // down / S: the controller brakes first, then rolls back
    } else {
        const float v = std::clamp(Vertical, -1.0f, 1.0f);
        // Reverse without pedalling is the reverse button held on its own: brake, then roll back.
        c.pedal = reverse ? (v != 0.0f ? -std::abs(v) : -1.0f) : v;
    }
    c.steer = std::clamp(keyHorizontal != 0.0f ? keyHorizontal : Horizontal, -1.0f, 1.0f);
    c.brake = rearBrake || (input && input->KeyHeld(Key::Space));
    return c;
}

}  // namespace engine
