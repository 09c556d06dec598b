/*
 * Turns one finger's pointer events into a two-axis value and draws it by moving the knob.
 * Enabling adds the stick to the world's router, which offers events to Take; Take claims a
 * pointer id on a press inside the touch area and follows only that id until it ends. Track
 * computes the value and PlaceHandle shows it. Without a background, the object's own rectangle
 * serves as the base.
 */
#include "engine/kit/joystick/Joystick.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/kit/joystick/JoystickRouter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::OnStart() {
    if (background) baseRest_ = background->anchoredPosition();
    started_ = true;
}

void Joystick::OnEnable() {
    if (JoystickRouter* router = world().Get<JoystickRouter>()) router->Add(*this);
}

void Joystick::OnDisable() {
    if (JoystickRouter* router = world().Get<JoystickRouter>()) router->Remove(*this);
    Reset();  // a stick that goes away mid-drag must not keep walking the player
}

// Runs on disable and as a named handler, so it may come before OnStart. Until then baseRest_ is
// still zero, and applying it would shift the base; started_ prevents that.
void Joystick::Reset() {
    pointer_ = -1;
    value_ = glm::vec2(0.0f);
    if (started_ && static_cast<bool>(background)) background->SetAnchoredPosition(baseRest_);
    PlaceHandle(value_);
}

bool Joystick::Take(const PointerEvent& e) {
    if (!isActiveAndEnabled()) return false;
    if (e.type == PointerEvent::Type::Down) {
        if (pointer_ >= 0) return false;  // one finger per stick
        RectTransform* area = object().GetComponent<RectTransform>();
        if (!area || !area->ScreenRect().Contains(e.position)) return false;
        pointer_ = e.id;
        if (floating && static_cast<bool>(background)) {
            const float scale = background->ScaleFactor();
            // The offset is in screen units while anchored positions are unscaled: 60 pixels at
            // scale 2 moves the base by 30. The move comes before Track, which measures from the
            // base's centre.
            const glm::vec2 offset = e.position - background->ScreenRect().center();
            background->SetAnchoredPosition(background->anchoredPosition() + offset / std::max(scale, 1e-6f));
        }
        Track(e.position);
        return true;
    }
    if (e.id != pointer_) return false;
    if (e.type == PointerEvent::Type::Move) {
        // A drag is followed even outside the touch area; only the press is tested against it.
        Track(e.position);
    } else {
        pointer_ = -1;
        value_ = glm::vec2(0.0f);
        PlaceHandle(value_);
        if (floating && static_cast<bool>(background)) background->SetAnchoredPosition(baseRest_);
    }
    return true;
}

void Joystick::Track(glm::vec2 point) {
    RectTransform* base =
        static_cast<bool>(background) ? background.get() : object().GetComponent<RectTransform>();
    if (!base) return;
    const Rect r = base->ScreenRect();
    // Half the shorter side counts as full deflection: on a 200 pixel base, a finger 50 pixels
    // right of centre gives x = 0.5. The floor of 1 avoids dividing by zero on an empty rectangle.
    const float radius = std::max(1.0f, std::min(r.size().x, r.size().y) * 0.5f);
    glm::vec2 v = (point - r.center()) / radius;
    const float length = glm::length(v);
    if (length > 1.0f) v /= length;
    if (length < deadZone) v = glm::vec2(0.0f);
    value_ = v;
    PlaceHandle(value_);
}

void Joystick::PlaceHandle(glm::vec2 stick) {
    if (!static_cast<bool>(handle)) return;
    RectTransform* base =
        static_cast<bool>(background) ? background.get() : object().GetComponent<RectTransform>();
    if (!base) return;
    const float scale = std::max(base->ScaleFactor(), 1e-6f);
    const glm::vec2 size = base->ScreenRect().size();
    const glm::vec2 knob = handle->ScreenRect().size();
    const float radius = std::min(size.x, size.y) * 0.5f / scale;
    // However far the finger goes, the whole knob stays on its base.
    const float inside = std::max(0.0f, radius - std::min(knob.x, knob.y) * 0.5f / scale);
    glm::vec2 at = stick * radius * handleRange;
    if (glm::length(at) > inside) at *= inside / glm::length(at);
    handle->SetAnchoredPosition(at);
}

}  // namespace engine
