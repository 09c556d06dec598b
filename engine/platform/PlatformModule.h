#pragma once

namespace engine {

class World;

/// Hooks the platform's services into the engine (the URL opener); safe without a display.
void InstallPlatform(World& world);

}  // namespace engine
