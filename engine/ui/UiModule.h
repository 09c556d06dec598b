#pragma once

namespace engine {

class World;

/// Registers the widget component types and adds the Input queue (if missing) and the pointer router.
void InstallUi(World& world);

}  // namespace engine
