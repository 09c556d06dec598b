/*
 * Ends a widget's presses when it is disabled.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::OnDisable() {
    // Raised first, so code run by EndPresses sees the new epoch.
    ++pressEpoch_;
    EndPresses();
}

}  // namespace engine
