/*
 * Adds the tap subsystems a world lacks, so a repeated call adds no second one.
 */
#include "engine/tap/TapModule.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/tap/TapRouter.h"

namespace engine {

void InstallTap(World& world) {
    if (!world.Get<Input>()) world.AddSubsystem<Input>();
    if (!world.Get<TapRouter>()) world.AddSubsystem<TapRouter>();
}

}  // namespace engine
