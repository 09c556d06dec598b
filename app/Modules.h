#pragma once

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

/// Registers every engine and game component type and adds the engine's subsystems.
/// False (with the reason logged) when a service cannot start, e.g. the profile store.
bool InstallModules(engine::World& world, const Options& options);

}  // namespace app
