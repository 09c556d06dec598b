#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

/// Base of the widgets a pointer presses: buttons and toggles. The router calls the pointer hooks;
/// a selectable that is not interactable is still hit (it blocks what lies below) but ignores taps.
class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    /// A pointer went down on the widget (only when interactable).
    virtual void PointerDown() {}
    /// The pointer that went down on it came up, wherever it is now.
    virtual void PointerUp() {}
    /// The pointer came up over the widget it went down on (only when interactable).
    virtual void PointerClick() {}

    /// Bumped when the widget is disabled or hidden: presses from before are over, and the later
    /// touch up reaches nothing.
    uint32_t pressEpoch() const { return pressEpoch_; }
    void OnDisable() override;

protected:
    /// Hidden or disabled mid-press: end the press state. A held widget lets go as if the touch had
    /// come up (a pedal that goes away must not stay pressed); nothing is clicked.
    virtual void EndPresses() {}

private:
    uint32_t pressEpoch_ = 0;
};

}  // namespace engine
