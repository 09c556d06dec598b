#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Turns its object to face a target, late in every frame: gradually (a share of the remaining turn
/// each frame, Δt × damping of it) or at once.
class LookAtTargetController : public engine::Component {
    EC_COMPONENT(LookAtTargetController)
public:
    /// What to face; none keeps the object's rotation.
    engine::ObjectRef Target;
    bool smooth = true;
    /// Rate of the gradual turn, per second.
    float damping = 6.0f;

    void OnLateFrame() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("Target", &LookAtTargetController::Target)
            .Field("smooth", &LookAtTargetController::smooth)
            .Field("damping", &LookAtTargetController::damping);
    }
};

}  // namespace game
