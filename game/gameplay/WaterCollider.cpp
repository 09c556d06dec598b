/*
 * Fails the day when a tagged vehicle is in the water, by way of GameOverScript's delayed
 * sequence.
 */
#include "game/gameplay/WaterCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/GameConstants.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/VehicleKind.h"
#include "game/gameplay/ZoneGate.h"

namespace game {

void WaterCollider::Sink(engine::Collider& other) {
    if (!ZoneGateOpen()) return;
    if (!VehicleKindOfTag(other.object().tag())) return;
    GameConstants::levelFailed = true;
    // Closes ZoneGateOpen, so the calls of later physics steps return early instead of starting
    // another failure.
    GameConstants::isGameStarted = false;
    StartSequence(GameManager::_instence->_GameOverScript->CallLevelFail(kFailDelay));
}

}  // namespace game
