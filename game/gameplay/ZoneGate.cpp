/*
 * Combines the day's flags with GameOverScript's pending outcome; GameManager is consulted only
 * once both flags allow it.
 */
#include "game/gameplay/ZoneGate.h"

#include "game/foundation/GameConstants.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"

namespace game {

bool ZoneGateOpen() {
    if (!GameConstants::isGameStarted || GameConstants::isGameOver) return false;
    return !GameManager::_instence->_GameOverScript->dayDecided();
}

}  // namespace game
