#pragma once

#include "engine/core/Component.h"

namespace game {

/// A delivery destination: the day completes, one second later, once the player's vehicle comes to
/// rest inside this trigger volume. The body's tag picks which kind of controller of the current vehicle
/// is asked for the speed; a vehicle without a controller of that kind never counts as at rest.
class DeliveryDestination : public engine::Component {
    EC_COMPONENT(DeliveryDestination)
public:
    /// Seconds of game time from coming to rest to the day's completion.
    static constexpr int kCompleteDelay = 1;

    // Every physics step a body is inside, the first one included.
    void OnTriggerEnter(engine::Collider& other) override { Arrive(other); }
    void OnTriggerStay(engine::Collider& other) override { Arrive(other); }

private:
    void Arrive(engine::Collider& other);
};

}  // namespace game
