/*
 * Puts the process-wide run state back: the four outcome flags alone, or with them the started
 * flag, day number and first-start flag.
 */
#include "game/foundation/GameConstants.h"

namespace game {

void GameConstants::ResetAllStatic() {
    levelComplete = false;
    levelFailed = false;
    timeup = false;
    isGameOver = false;
}

void GameConstants::ResetAllStatic2() {
    ResetAllStatic();
}

void GameConstants::ResetForNewProcess() {
    ResetAllStatic();
    isGameStarted = false;
    levelNo = 1;
    OnVeryStart = true;
}

}  // namespace game
