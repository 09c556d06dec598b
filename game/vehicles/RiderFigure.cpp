/*
 * Copies the shown state of controls to rider, calling SetActive only on a change.
 */
#include "game/vehicles/RiderFigure.h"

namespace game {

void RiderFigure::OnLateFrame() {
    const bool riding = controls->activeInHierarchy();
    if (rider->activeSelf() != riding) rider->SetActive(riding);
}

}  // namespace game
