#pragma once

#include "engine/core/Component.h"
#include "game/foundation/Items.h"

namespace game {

/// The shopping cart. Holds the shopping list of every day: day d at index d - 1.
class CartController : public engine::Component {
    EC_COMPONENT(CartController)
public:
    engine::SceneArray<Items> itemForDay;

    template <class B>
    static void Describe(B& b) {
        b.Field("itemForDay", &CartController::itemForDay);
    }
};

}  // namespace game
