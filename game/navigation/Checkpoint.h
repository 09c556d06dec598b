#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace game {

/// One checkpoint of a route: any body entering its trigger volume, whatever its tag, activates it.
class Checkpoint : public engine::Component {
    EC_COMPONENT(Checkpoint)
public:
    using Callback = std::function<void()>;

    /// Run in the order they were added when a body enters; each is kept with its owner so the owner
    /// can take its own out again.
    std::vector<std::pair<const void*, Callback>> CheckpointActivated;

    void AddCallback(const void* owner, Callback callback);
    void RemoveCallbacks(const void* owner);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
