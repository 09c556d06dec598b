#include "engine/platform/PlatformModule.h"

#include "engine/core/World.h"

namespace engine {

void InstallPlatform(World& /*world*/) {}

}  // namespace engine
