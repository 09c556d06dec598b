#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class ProfileStore;
class World;
}  // namespace engine

namespace game {

/// The saved profile of the running game. A world without one is a set-up fault (logged, hook ends).
engine::ProfileStore& Profile(engine::World& world);

/// value + delta, held at the limits of a 32-bit integer instead of wrapping round.
int32_t SaturatingAdd(int32_t value, int64_t delta);

/// Adds `delta` to the integer under `key` (absent reads 0) and stores the sum, held at the limits of
/// a 32-bit integer: cash at the top stays at the top and never turns negative. Every change of a
/// profile integer by an amount goes through here. Returns the value stored.
int32_t AddToProfileInt(engine::ProfileStore& store, std::string_view key, int64_t delta);

}  // namespace game
