/*
 * Fetches a world's saved profile and changes its integers without wrapping. AddToProfileInt reads
 * the value, has SaturatingAdd work out the sum and stores that.
 */
#include "game/foundation/Profile.h"

#include <algorithm>
#include <limits>

#include "engine/core/ConfigFault.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"

namespace game {

engine::ProfileStore& Profile(engine::World& world) {
    engine::ProfileStore* store = world.Get<engine::ProfileStore>();
    if (!store) engine::ThrowMissingFault("profile store");
    return *store;
}

int32_t SaturatingAdd(int32_t value, int64_t delta) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Clamp the delta first so the 64-bit sum itself cannot overflow.
    const int64_t step = std::clamp(delta, kMin - kMax, kMax - kMin);
    // The step may reach 4294967295 either way, enough to cross the whole 32-bit range, so
    // limiting it changes no result: 2147483647 plus 5 stays 2147483647.
    return static_cast<int32_t>(std::clamp(int64_t{value} + step, kMin, kMax));
}

int32_t AddToProfileInt(engine::ProfileStore& store, std::string_view key, int64_t delta) {
    const int32_t sum = SaturatingAdd(store.GetInt(key), delta);
    store.SetInt(key, sum);
    return sum;
}

}  // namespace game
