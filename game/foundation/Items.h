#pragma once

#include <string>

#include "engine/core/ConfigFault.h"
#include "engine/core/Ref.h"

namespace game {

/// One day's shopping list: products in the order they are collected, with prices and names.
/// Only entries 0 to 4 are used.
struct Items {
    engine::SceneArray<engine::ObjectRef> itemObjects;
    engine::SceneArray<int> itemPrice;
    engine::SceneArray<std::string> itemName;

    template <class B>
    static void Describe(B& b) {
        b.Field("itemObjects", &Items::itemObjects)
            .Field("itemPrice", &Items::itemPrice)
            .Field("itemName", &Items::itemName);
    }
};

/// The data sheet of one ride, shown by the garage as it is.
struct CarSpecification {
    std::string name;
    std::string power;
    std::string speed;
    std::string weight;

    template <class B>
    static void Describe(B& b) {
        b.Field("name", &CarSpecification::name)
            .Field("power", &CarSpecification::power)
            .Field("speed", &CarSpecification::speed)
            .Field("weight", &CarSpecification::weight);
    }
};

}  // namespace game
