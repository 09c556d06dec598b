/*
 * Shows the get-out button when the vehicle enters a volume tagged tag::ParkingPoint and hides it
 * on leaving; volumes with other tags change nothing, and the vehicle's speed plays no part.
 */
#include "game/gameplay/PlayerVehicle.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Tags.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GamePlayScript.h"

namespace game {

void PlayerVehicle::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag(tag::ParkingPoint)) {
        GameManager::_instence->_GamePlayScript->carExitButton->SetActive(true);
    }
}

void PlayerVehicle::OnTriggerExit(engine::Collider& other) {
    if (other.object().CompareTag(tag::ParkingPoint)) {
        GameManager::_instence->_GamePlayScript->carExitButton->SetActive(false);
    }
}

}  // namespace game
