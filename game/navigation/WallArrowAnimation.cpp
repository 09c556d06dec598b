/*
 * Runs an endless sequence that moves the lit arrow along the array, with arrayCounter as its
 * position.
 */
#include "game/navigation/WallArrowAnimation.h"

namespace game {

void WallArrowAnimation::OnStart() {
    StartSequence(AnimateArrow());
    arrowLen = arrowArray.Length() - 1;
}

engine::Sequence WallArrowAnimation::AnimateArrow() {
    if (arrowArray.empty()) co_return;
    if (arrowArray.size() == 1) {
        // Nothing to take turns with: the one arrow stays lit.
        arrowArray[0]->SetActive(true);
        co_return;
    }
    for (;;) {
        co_await engine::Wait{delayTime};
        if (arrayCounter == arrowLen) {
            arrowArray[arrowLen]->SetActive(false);
            arrayCounter = 0;
            arrowArray[0]->SetActive(true);
            // Gives arrow 0 its full turn after the wrap; without this wait the steps below would
            // put it out at once. Three arrows go 0, 1, 2, 0.
            co_await engine::Wait{delayTime};
        }
        arrowArray[arrayCounter]->SetActive(false);
        arrayCounter += 1;
        arrowArray[arrayCounter]->SetActive(true);
    }
}

}  // namespace game
