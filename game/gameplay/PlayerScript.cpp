/*
 * Turns the walking player's trigger and collision events into changes of HUD, camera and active
 * character, reaching the scene's other scripts through GameManager::_instence. The cash machine's
 * dialog is guarded by atmCheck, which a timed sequence clears, and touching the cart hands
 * control to the CartController looked up at start.
 */
#include "game/gameplay/PlayerScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/Tags.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/navigation/IntelligentDistanceCalculator.h"
#include "game/shopping/CartController.h"

namespace game {

void PlayerScript::OnStart() {
    cartController = GameManager::_instence->_CartController.get();
}

void PlayerScript::OnTriggerEnter(engine::Collider& other) {
    GamePlayScript& play = *GameManager::_instence->_GamePlayScript;
    if (other.object().CompareTag(tag::getIn)) play.carEnterButton->SetActive(true);
    // An entry during the quiet time is dropped, not kept for later: entering again 5 s after the
    // dialog opened does nothing, entering after 10 s opens it again.
    if (other.object().CompareTag(tag::atm) && !atmCheck) {
        play.atmDialog_UI->SetActive(true);
        atmCheck = true;
        GameManager::_instence->Player_UI(false);
        StartSequence(AtmCheckDelay());
    }
}

void PlayerScript::OnTriggerExit(engine::Collider& other) {
    if (other.object().CompareTag(tag::getIn))
        GameManager::_instence->_GamePlayScript->carEnterButton->SetActive(false);
}

void PlayerScript::OnCollisionBegin(const engine::Collision& collision) {
    engine::Log::Info(collision.object().name());
    if (collision.object().CompareTag(tag::cart)) TakeCart();
}

engine::Sequence PlayerScript::AtmCheckDelay() {
    co_await engine::Wait{kAtmQuietSeconds};
    atmCheck = false;
}

void PlayerScript::TakeCart() {
    GameManager& registry = *GameManager::_instence;
    registry.CartController_UI(true);
    registry.Player_UI(false);
    registry.carCamera->object().SetActive(true);
    registry.Player_Camera(false);
    registry.Player(false);  // inactive now: it cannot meet the cart again
    CartController& cart = *cartController;
    cart.CurrentItem().SetActive(true);
    registry._GamePlayScript->checkList_Dialog_UI->SetActive(true);

    IntelligentDistanceCalculator& guidance = *registry.intelligentDistanceCalculator;
    // The guidance stays hidden while its target or camera is unset, so both are given here. The
    // day's list must hold at least one item, since its first becomes the target.
    guidance.targetDestination = cart.DayList().itemObjects[0].get();
    guidance.playerCamera = &registry.carCamera->object();
}

}  // namespace game
