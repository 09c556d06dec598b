#include "game/foundation/Profile.h"

#include "engine/core/ConfigFault.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"

namespace game {

engine::ProfileStore& Profile(engine::World& world) {
    engine::ProfileStore* store = world.Get<engine::ProfileStore>();
    if (!store) engine::ThrowMissingFault("profile store");
    return *store;
}

}  // namespace game
