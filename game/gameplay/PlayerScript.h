#pragma once

#include "engine/core/Component.h"

namespace game {

/// On the walking player: shows the get-in button while the player stands in a vehicle entry zone.
class PlayerScript : public engine::Component {
    EC_COMPONENT(PlayerScript)
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
