#pragma once

#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Joystick;

/// Hands pointer events to the active on-screen sticks before the widgets see them, so a drag that
/// starts on a stick stays with it.
class JoystickRouter : public Subsystem {
public:
    Phase phase() const override { return Phase::Joystick; }
    void OnInput(World& world) override;

    void Add(Joystick& stick);
    void Remove(Joystick& stick);

private:
    std::vector<Joystick*> sticks_;
};

}  // namespace engine
