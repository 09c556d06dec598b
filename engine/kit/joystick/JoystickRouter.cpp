#include "engine/kit/joystick/JoystickRouter.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/kit/joystick/Joystick.h"

namespace engine {

void JoystickRouter::Add(Joystick& stick) {
    if (std::find(sticks_.begin(), sticks_.end(), &stick) == sticks_.end()) sticks_.push_back(&stick);
}

void JoystickRouter::Remove(Joystick& stick) {
    std::erase(sticks_, &stick);
}

void JoystickRouter::OnInput(World& world) {
    Input* input = world.Get<Input>();
    if (!input || sticks_.empty()) return;
    for (PointerEvent& e : input->pointerEvents()) {
        if (e.consumed) continue;
        // Copy: a stick's handlers may not change the list, but a stale entry must not be walked.
        for (Joystick* stick : std::vector<Joystick*>(sticks_)) {
            if (stick->Take(e)) {
                e.consumed = true;
                break;
            }
        }
    }
}

}  // namespace engine
