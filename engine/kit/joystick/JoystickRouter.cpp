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
        // By index, read afresh: a stick that goes away meanwhile leaves the list, and is not walked.
        for (size_t i = 0; i < sticks_.size(); ++i) {
            if (sticks_[i]->Take(e)) {
                e.consumed = true;
                break;
            }
        }
    }
}

}  // namespace engine
