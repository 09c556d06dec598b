/*
 * Drives the cart from four button flags and reacts to the two kinds of trigger zone it enters. A
 * shelf zone switches to the close-up of the current product; the cash counter compares the total
 * with the stored cash and fills in the price list. itemCollected ties this to ProductScript,
 * which advances it and the total as each product lands in the basket.
 */
#include "game/shopping/CartController.h"

#include "engine/core/ConfigFault.h"
#include "engine/core/Numeric.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/store/ProfileStore.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/Tags.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GamePlayScript.h"

namespace game {

Items& CartController::DayList() {
    // Days count from 1, so levelNo 1 reads index 0; levelNo must not be below 1.
    return itemForDay[GameConstants::levelNo - 1];
}

engine::SceneObject& CartController::CurrentItem() {
    // Precondition: itemCollected is a valid index into the day's itemObjects.
    return *DayList().itemObjects[itemCollected];
}

void CartController::OnStart() {
    rb = object().GetComponent<engine::RigidBody>();
}

void CartController::OnPhysicsStep() {
    const float dt = world().time().fixedDeltaTime;
    engine::Transform& t = transform();
    const glm::vec3 p = t.position();
    const glm::vec3 f = t.forward();
    // Race pushes along the cart's negative forward axis, Back along the positive one; each flag by
    // itself, so Left and Right held together cancel out.
    if (down) rb->MovePosition(p + f * moveSpeed * dt);
    if (up) rb->MovePosition(p - f * moveSpeed * dt);
    // At 30 degrees per second and a step of 0.02 s this is 0.6 degrees a step.
    if (left) t.Rotate(glm::vec3(0.0f, -turnSpeed * dt, 0.0f));
    if (right) t.Rotate(glm::vec3(0.0f, turnSpeed * dt, 0.0f));
}

void CartController::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag(tag::cartpoint)) ReachShelf();
    if (other.object().CompareTag(tag::cashCounter)) Checkout();
}

void CartController::ReachShelf() {
    cartCamera->SetActive(false);
    ProductCamera->SetActive(true);
    engine::SceneObject& item = CurrentItem();
    // The child order of an item matters: child 0 is what the close-up looks at, child 1 is hidden
    // on arrival.
    ProductCamera->transform().LookAt(item.ChildAt(0).transform().position());
    GameManager::_instence->cartController_UI->SetActive(false);
    item.ChildAt(1).SetActive(false);
    Stop();  // the cart stands still at the shelf, held buttons or not
}

void CartController::Checkout() {
    engine::ProfileStore& store = Profile(world());
    const int cash = store.GetInt(key::cash);
    GamePlayScript& play = *GameManager::_instence->_GamePlayScript;
    // The cash has to be strictly more than the total.
    if (totalItemPrice >= cash) {
        // A total of 100 with 100 in cash ends here too; 99 passes.
        play.cashWarningDailog_UI->SetActive(true);
        return;
    }
    Items& list = DayList();
    // Both label arrays and the day's names and prices need at least kListSize entries.
    for (int i = 0; i < kListSize; ++i) {
        CheckListPrice[i]->text = engine::DecimalText(list.itemPrice[i]);
        CheckListName[i]->text = list.itemName[i];
    }
    play.checkListCounter_Dialog_UI->SetActive(true);
    GameManager::_instence->cartController_UI->SetActive(false);
    Stop();
    totalItemPrice_text->text = engine::DecimalText(totalItemPrice);
}

}  // namespace game
