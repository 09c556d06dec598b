#pragma once

#include "engine/core/Component.h"
#include "engine/core/ConfigFault.h"
#include "engine/core/SceneObject.h"

namespace game {

/// A wall sign of arrows lit one after another, each for delayTime seconds of game time, round and
/// round for as long as the sign lives. A sign of one arrow keeps it lit; one of none shows nothing.
class WallArrowAnimation : public engine::Component {
    EC_COMPONENT(WallArrowAnimation)
public:
    engine::SceneArray<engine::ObjectRef> arrowArray;  ///< in lighting order
    int arrayCounter = 0;                              ///< the arrow lit now
    float delayTime = 0.5f;

    void OnStart() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("arrowArray", &WallArrowAnimation::arrowArray)
            .Field("arrayCounter", &WallArrowAnimation::arrayCounter)
            .Field("delayTime", &WallArrowAnimation::delayTime);
    }

private:
    engine::Sequence AnimateArrow();

    int arrowLen = 0;  ///< index of the last arrow
};

}  // namespace game
