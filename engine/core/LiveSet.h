#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/World.h"

namespace engine {

/// A world's enabled components of one kind, kept by the components themselves (Join when enabled,
/// Leave when disabled), so finding them does not walk the scene every frame.
template <class T>
class LiveSet : public Subsystem {
public:
    /// Adds `item` to the world's set, which is added on first use.
    static void Join(World& world, T* item) {
        LiveSet* set = world.Get<LiveSet>();
        (set ? *set : world.AddSubsystem<LiveSet>()).items_.push_back(item);
    }
    static void Leave(World& world, T* item) {
        if (LiveSet* set = world.Get<LiveSet>()) std::erase(set->items_, item);
    }

    /// In the order they joined.
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine
