/*
 * Hands the file path to the world to build a store, and returns it.
 */
#include "engine/store/StoreModule.h"

#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"

namespace engine {

ProfileStore& InstallStore(World& world, const std::filesystem::path& file) {
    return world.AddSubsystem<ProfileStore>(file);
}

}  // namespace engine
