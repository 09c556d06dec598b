#pragma once

namespace engine {
class ProfileStore;
class World;
}  // namespace engine

namespace game {

/// The saved profile of the running game. A world without one is a set-up fault (logged, hook ends).
engine::ProfileStore& Profile(engine::World& world);

}  // namespace game
