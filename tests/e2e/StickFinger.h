#pragma once

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/kit/joystick/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace e2e {

/// A finger on the walking joystick that is shown: Touch puts it down at the centre, MoveTo moves it
/// (x, y in -1..1 of the base's radius). Touch returns false when no stick is shown.
class StickFinger {
public:
    explicit StickFinger(int id) : id_(id) {}

    bool Touch(engine::World& world) {
        engine::Joystick* stick = nullptr;
        for (engine::Joystick* j : world.FindComponents<engine::Joystick>()) {
            if (j->isActiveAndEnabled()) stick = j;
        }
        if (!stick) return false;
        engine::RectTransform* base = stick->background
                                          ? stick->background.get()
                                          : stick->object().GetComponent<engine::RectTransform>();
        if (!base) return false;
        const engine::Rect r = base->ScreenRect();
        centre_ = r.center();
        radius_ = std::min(r.size().x, r.size().y) * 0.5f;
        world.Get<engine::Input>()->QueuePointer(engine::PointerEvent::Type::Down, id_, centre_);
        return true;
    }
    void MoveTo(engine::World& world, glm::vec2 at) const {
        world.Get<engine::Input>()->QueuePointer(engine::PointerEvent::Type::Move, id_,
                                                 centre_ + at * radius_);
    }

private:
    int id_;
    glm::vec2 centre_{0.0f};
    float radius_ = 1.0f;
};

}  // namespace e2e
