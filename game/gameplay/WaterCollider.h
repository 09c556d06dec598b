#pragma once

#include "engine/core/Component.h"

namespace game {

/// Water: any vehicle (a body tagged as a bicycle, motorbike or car) inside this trigger volume fails
/// the day one second later. The walking player and the cart are ignored.
class WaterCollider : public engine::Component {
    EC_COMPONENT(WaterCollider)
public:
    /// Seconds of game time from the vehicle entering the water to the day's failure.
    static constexpr int kFailDelay = 1;

    // Every physics step a body is inside, the first one included.
    void OnTriggerEnter(engine::Collider& other) override { Sink(other); }
    void OnTriggerStay(engine::Collider& other) override { Sink(other); }

private:
    void Sink(engine::Collider& other);
};

}  // namespace game
