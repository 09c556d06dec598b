#pragma once

namespace engine {

class World;

/// Registers the navigation agent type and adds the Navigation subsystem (once).
void InstallNav(World& world);

}  // namespace engine
