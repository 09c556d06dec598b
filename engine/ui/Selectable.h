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

    /// Bumped when the widget is disabled or hidden: presses from before are forgotten.
    uint32_t pressEpoch() const { return pressEpoch_; }
    void OnDisable() override;

protected:
    /// Hidden mid-press: drop the press state without calling any handler.
    virtual void ForgetPresses() {}

private:
    uint32_t pressEpoch_ = 0;
};

}  // namespace engine
