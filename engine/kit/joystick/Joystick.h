#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct PointerEvent;

/// An on-screen stick. Its own RectTransform is the touch area; `background` is the base and
/// `handle` the knob on it. A touch that goes down in the area takes the stick (a floating stick
/// first moves its base under the finger); dragging sets two axis values in -1..1, the knob follows,
/// and releasing puts everything back to rest.
class Joystick : public Component {
    EC_COMPONENT(Joystick)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("background", &Joystick::background)
            .Field("handle", &Joystick::handle)
            .Field("handleRange", &Joystick::handleRange)
            .Field("deadZone", &Joystick::deadZone)
            .Field("floating", &Joystick::floating)
            .Handler("Reset", &Joystick::Reset);
    }

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float handleRange = 1.0f;  ///< how far the knob travels, in base radii; it never leaves the base
    float deadZone = 0.05f;    ///< stick values shorter than this read 0
    bool floating = false;     ///< the base jumps to where the touch begins

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    glm::vec2 Direction() const { return value_; }
    bool held() const { return pointer_ >= 0; }

    /// Stick and base back to their rest positions and both axes 0; a drag in progress is let go.
    void Reset();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    /// From the joystick router: true when the event belongs to this stick.
    bool Take(const PointerEvent& e);

private:
    void Track(glm::vec2 point);
    void PlaceHandle(glm::vec2 stick);

    glm::vec2 value_{0.0f};
    glm::vec2 baseRest_{0.0f};
    bool started_ = false;
    int pointer_ = -1;
};

}  // namespace engine
