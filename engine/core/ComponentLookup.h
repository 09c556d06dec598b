#pragma once

#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

/// A component of an object, looked up again only after a component somewhere has come or gone
/// (World::componentChanges): a hook that needs a sibling every step pays a comparison, not a search,
/// and never holds one that has been taken off.
template <class T>
class ComponentLookup {
public:
    T* Find(const SceneObject& object) {
        const uint64_t changes = object.world().componentChanges();
        if (object_ != &object || at_ != changes) {
            found_ = object.GetComponent<T>();
            object_ = &object;
            at_ = changes;
        }
        return found_;
    }

private:
    const SceneObject* object_ = nullptr;
    T* found_ = nullptr;
    uint64_t at_ = 0;
};

}  // namespace engine
