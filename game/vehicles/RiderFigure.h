#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

/// On a two-wheeler: shows the rider on the saddle while the ride's controls are shown, that is while
/// the walking player rides it, and hides the figure once the player is back on foot.
class RiderFigure : public engine::Component {
    EC_COMPONENT(RiderFigure)
public:
    engine::ObjectRef rider;
    engine::ObjectRef controls;

    void OnLateFrame() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("rider", &RiderFigure::rider).Field("controls", &RiderFigure::controls);
    }
};

}  // namespace game
