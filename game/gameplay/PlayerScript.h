#pragma once

#include "engine/core/Component.h"

namespace game {

class CartController;

/// On the walking player: the get-in button in a vehicle entry zone, taking the cart by walking into
/// it, and the cash machine's dialog (once in 9 s).
class PlayerScript : public engine::Component {
    EC_COMPONENT(PlayerScript)
public:
    /// After the cash machine's dialog opens, its zone stays quiet this long.
    static constexpr float kAtmQuietSeconds = 9.0f;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionBegin(const engine::Collision& collision) override;
    /// Waits kAtmQuietSeconds of game time, then arms the cash machine again.
    engine::Sequence AtmCheckDelay();

private:
    /// Walked into the cart: the cart, its camera and buttons take over from the walking player.
    void TakeCart();

    engine::Ref<CartController> cartController;
    bool atmCheck = false;
};

}  // namespace game
