#pragma once

namespace engine {

class World;

/// Adds taps on objects (and input, when the world has none yet). Taps find their object through the
/// physics world and the active camera, so install physics and render too.
void InstallTap(World& world);

}  // namespace engine
