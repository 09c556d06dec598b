#pragma once

namespace engine {

class World;

/// Hooks the platform's services into the engine (the URL opener) and registers the demo scene's
/// ClickCounter; safe without a display.
void InstallPlatform(World& world);

}  // namespace engine
