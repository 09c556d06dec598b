#pragma once

#include "engine/core/Subsystem.h"

namespace engine {

/// Tells the animators what the active camera saw this frame (the AnimationView), so figures off screen
/// skip their poses in the next; with no camera the view is unknown and every figure poses.
class CameraAnimationView : public Subsystem {
public:
    Phase phase() const override { return Phase::Render; }
    void OnRender(World& world) override;
};

}  // namespace engine
