#pragma once

#include <filesystem>

namespace engine {

class World;
class ProfileStore;

/// Opens the profile at `file` and adds it to the world as a subsystem (world.Get<ProfileStore>()).
ProfileStore& InstallStore(World& world, const std::filesystem::path& file);

}  // namespace engine
