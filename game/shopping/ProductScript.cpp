/*
 * Takes a product from the shelf to the basket in two flights. A tap starts the first; a contact
 * with something other than a shelf zone starts the second, whose end calls ComplateAnimation.
 * That adds the price to the cart, advances its itemCollected and points the guidance at the next
 * target. The slot and the price are both looked up by itemCollected, so it must not change during
 * the second flight.
 */
#include "game/shopping/ProductScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/tween/Tween.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/foundation/Tags.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/navigation/IntelligentDistanceCalculator.h"
#include "game/shopping/CartController.h"

namespace game {
namespace {

// Must stay equal to the name registered with Handler in Describe, as the tween is given the
// method by name.
constexpr const char* kCollected = "ComplateAnimation";

}  // namespace

void ProductScript::OnStart() {
    // GameManager::_instence must be set before this component starts.
    cartController = GameManager::_instence->_CartController.get();
    animation = object().GetComponent<engine::Animation>();
    collider = object().GetComponent<engine::Collider>();
}

void ProductScript::OnTouchReleased() {
    // No precondition: wherever the cart stands, a tap sends the product towards it.
    engine::tween::MoveTo(object(), cartController->startPostion->transform().position(), kFlightSeconds);
    animation->SetEnabled(false);
}

void ProductScript::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag(tag::cartpoint)) return;
    CartController& cart = *cartController;
    engine::tween::TweenOptions options;
    options.onComplete = kCollected;
    // The slot follows the order of collecting: the first product flies to endPostion[0], the
    // fifth to endPostion[4].
    engine::tween::MoveTo(object(), cart.endPostion[cart.itemCollected]->transform().position(),
                          kFlightSeconds, options);
    cart.cartCamera->SetActive(true);
    engine::Log::Info(other.object().name());
    GameManager::_instence->CartController_UI(false);
    cart.ProductCamera->SetActive(false);
    // From now on neither contacts nor taps reach it: each product is collected once.
    collider->SetEnabled(false);
}

void ProductScript::ComplateAnimation() {
    CartController& cart = *cartController;
    GameManager& registry = *GameManager::_instence;
    GamePlayScript& play = *registry._GamePlayScript;
    object().SetParent(&cart.object(), true);  // it rides in the basket from now on
    registry.CartController_UI(true);
    Items& list = cart.DayList();
    // Price, check mark and CurrentItem() all go by itemCollected, so the increment has to come
    // after the three of them.
    cart.totalItemPrice += list.itemPrice[cart.itemCollected];
    play.checkList[cart.itemCollected]->SetIsOn(true);
    cart.CurrentItem().SetActive(false);
    play.soundManager_Script->PlayAudioClip(cue::buttonClick);
    cart.itemCollected += 1;
    IntelligentDistanceCalculator& guidance = *registry.intelligentDistanceCalculator;
    // The fifth product takes itemCollected from 4 to 5: no entry is left to show, so the guidance
    // turns to the cash counter.
    if (cart.itemCollected == CartController::kListSize) {
        registry.cashCounter->SetActive(true);
        guidance.targetDestination = registry.cashCounter.get();
    } else {
        cart.CurrentItem().SetActive(true);
        guidance.targetDestination = list.itemObjects[cart.itemCollected].get();
    }
}

}  // namespace game
