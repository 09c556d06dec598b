#include "game/gameplay/PlayerScript.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Tags.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GamePlayScript.h"

namespace game {

void PlayerScript::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag(tag::getIn))
        GameManager::_instence->_GamePlayScript->carEnterButton->SetActive(true);
}

void PlayerScript::OnTriggerExit(engine::Collider& other) {
    if (other.object().CompareTag(tag::getIn))
        GameManager::_instence->_GamePlayScript->carEnterButton->SetActive(false);
}

}  // namespace game
