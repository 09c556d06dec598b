#pragma once

namespace engine {
class World;
}

namespace game {

/// Registers every component type of the game with the world's registry.
void InstallGame(engine::World& world);

}  // namespace game
