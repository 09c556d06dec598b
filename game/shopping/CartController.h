#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "game/foundation/Items.h"

namespace game {

/// The shopping cart: driven by four held buttons, it stops at each product's shelf zone, keeps the
/// count and the total of the products in it, and shows the price list at the cash counter.
/// Holds the shopping list of every day: day d at index d - 1.
class CartController : public engine::Component {
    EC_COMPONENT(CartController)
public:
    /// Products a day's list takes; the loop counts to this many and reads no further.
    static constexpr int kListSize = 5;

    engine::SceneArray<Items> itemForDay;
    engine::Ref<engine::RigidBody> rb;  ///< the cart's own body, taken when the component starts
    float moveSpeed = 2.0f;             ///< world units per second
    float turnSpeed = 30.0f;            ///< degrees per second

private:
    bool up = false;     // Race held
    bool down = false;   // Back held
    bool left = false;   // Left held
    bool right = false;  // Right held

public:
    int itemCollected = 0;  ///< products in the cart, and so the index of the current one
    int totalItemPrice = 0;
    engine::Ref<engine::Text> totalItemPrice_text;
    engine::SceneArray<engine::Ref<engine::Text>> CheckListName;
    engine::SceneArray<engine::Ref<engine::Text>> CheckListPrice;
    engine::ObjectRef startPostion;                    ///< where a tapped product flies first
    engine::SceneArray<engine::ObjectRef> endPostion;  ///< the slot in the basket of each product
    engine::ObjectRef cartCamera;
    engine::ObjectRef ProductCamera;

    // The four cart buttons: true while pressed, false when released.
    void Race(bool i) { up = i; }
    void Back(bool i) { down = i; }
    void Left(bool i) { left = i; }
    void Right(bool i) { right = i; }

    /// The shopping list of the day being played.
    Items& DayList();
    /// The item object of the current product (entry itemCollected of the day's list).
    engine::SceneObject& CurrentItem();

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

    template <class B>
    static void Describe(B& b) {
        b.Field("itemForDay", &CartController::itemForDay)
            .Field("moveSpeed", &CartController::moveSpeed)
            .Field("turnSpeed", &CartController::turnSpeed)
            .Field("totalItemPrice_text", &CartController::totalItemPrice_text)
            .Field("CheckListName", &CartController::CheckListName)
            .Field("CheckListPrice", &CartController::CheckListPrice)
            .Field("startPostion", &CartController::startPostion)
            .Field("endPostion", &CartController::endPostion)
            .Field("cartCamera", &CartController::cartCamera)
            .Field("ProductCamera", &CartController::ProductCamera)
            .Handler("Race", &CartController::Race)
            .Handler("Back", &CartController::Back)
            .Handler("Left", &CartController::Left)
            .Handler("Right", &CartController::Right);
    }

private:
    void Stop() { up = down = left = right = false; }
    /// The cart drove into the current product's shelf zone: the close-up of the product.
    void ReachShelf();
    /// The cart drove into the cash counter: the price list, or the warning when the cash is short.
    void Checkout();
};

}  // namespace game
