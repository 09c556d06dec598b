#include "game/navigation/Checkpoint.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

void Checkpoint::AddCallback(const void* owner, Callback callback) {
    CheckpointActivated.emplace_back(owner, std::move(callback));
}

void Checkpoint::RemoveCallbacks(const void* owner) {
    std::erase_if(CheckpointActivated, [owner](const auto& entry) { return entry.first == owner; });
}

void Checkpoint::OnTriggerEnter(engine::Collider& /*other*/) {
    engine::Log::Info("Activate");
    // A callback may take itself off this list (the chain moves on), so run a copy.
    const auto callbacks = CheckpointActivated;
    for (const auto& [owner, callback] : callbacks) callback();
}

}  // namespace game
