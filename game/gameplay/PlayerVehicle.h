#pragma once

#include "engine/core/Component.h"

namespace game {

/// On the vehicle: shows the get-out button while the vehicle stands in the mall's parking point.
class PlayerVehicle : public engine::Component {
    EC_COMPONENT(PlayerVehicle)
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
