/*
 * Supplies component and record types whose fields span numbers, text, an enum, a nested struct,
 * references, lists and a handler binding. Each Describe hands a builder string names paired with
 * member pointers, so the strings, not the C++ names, are the keys. Handlers and lifecycle hooks
 * leave their traces in counters and a shared log, which a test reads back afterwards.
 */
#pragma once

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine::test {

/// A record of the kind scenes keep in lists.
struct Product {
    std::string name;
    int price = 0;
    ObjectRef shelf;
    template <class B>
    static void Describe(B& b) {
        b.Field("name", &Product::name).Field("price", &Product::price).Field("shelf", &Product::shelf);
    }
};

enum class Gait { Walk, Trot, Run };
EC_ENUM_NAMES(Gait, {"walk", Gait::Walk}, {"trot", Gait::Trot}, {"run", Gait::Run})

/// Settings a component keeps in a struct of their own.
struct Gear {
    float ratio = 1.0f;
    int teeth = 12;
};

class Mover : public Component {
    EC_COMPONENT(Mover)
public:
    float speed = 1.0f;
    int lane = 0;
    bool loud = false;
    std::string label;
    Gait gait = Gait::Walk;
    Gear gear;
    glm::vec3 offset{0.0f};
    ObjectRef target;
    Ref<Mover> buddy;
    SceneArray<int> prices;
    SceneArray<Product> products;
    HandlerBinding onArrive;
    int calls = 0;
    // Starts at -1 so that a call with lane 0 can be told from no call with an argument.
    int lastArg = -1;

    void Arrive() { ++calls; }
    void ArriveAt(int lane_) {
        ++calls;
        lastArg = lane_;
    }

    template <class B>
    static void Describe(B& b) {
        // The two-pointer form reaches through gear, so ratio and teeth are described flat beside
        // speed. The counters calls and lastArg are left out.
        b.Field("speed", &Mover::speed)
            .Field("lane", &Mover::lane)
            .Field("loud", &Mover::loud)
            .Field("label", &Mover::label)
            .Field("gait", &Mover::gait)
            .Field("ratio", &Mover::gear, &Gear::ratio)
            .Field("teeth", &Mover::gear, &Gear::teeth)
            .Field("offset", &Mover::offset)
            .Field("target", &Mover::target)
            .Field("buddy", &Mover::buddy)
            .Field("prices", &Mover::prices)
            .Field("products", &Mover::products)
            .Field("onArrive", &Mover::onArrive)
            .Handler("Arrive", &Mover::Arrive)
            .Handler("ArriveAt", &Mover::ArriveAt);
    }
};

/// Notes the order of creation and start hooks across a loaded scene.
class Order : public Component {
    EC_COMPONENT(Order)
public:
    // One log serves every world in the process and nothing here empties it, so entries from an
    // earlier scene remain until a caller clears them.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void OnCreate() override { Log().push_back("create " + object().name()); }
    void OnStart() override { Log().push_back("start " + object().name()); }
};

inline void RegisterTestTypes(World& world) {
    world.registry().Register<Mover>();
    world.registry().Register<Order>();
}

}  // namespace engine::test
