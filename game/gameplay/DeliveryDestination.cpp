/*
 * Runs a chain of checks at each trigger contact: open gate, a tag that names a vehicle kind, a
 * readable speed, a vehicle at rest. The first that fails ends the attempt; passing them all stops
 * play and starts the delayed completion.
 */
#include "game/gameplay/DeliveryDestination.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/GameConstants.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/VehicleKind.h"
#include "game/gameplay/ZoneGate.h"

namespace game {

void DeliveryDestination::Arrive(engine::Collider& other) {
    if (!ZoneGateOpen()) return;
    const std::optional<VehicleKind> kind = VehicleKindOfTag(other.object().tag());
    if (!kind) return;
    GameManager& registry = *GameManager::_instence;
    // Whatever body is in the zone, the speed is the current vehicle's.
    const std::optional<float> speed = ControllerSpeed(*registry.GetCurrentVehicle(), *kind);
    if (!speed || !AtRest(*kind, *speed)) return;
    engine::Log::Info("Calling Level Complete");
    // Cleared before the one-second wait, so play is already off while it runs.
    GameConstants::isGameStarted = false;
    StartSequence(registry._GameOverScript->CallLevelComplete(kCompleteDelay));
}

}  // namespace game
