#include "engine/kit/character/CharacterModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/kit/character/FollowCamera.h"
#include "engine/kit/character/WalkingCharacter.h"
#include "engine/kit/joystick/JoystickModule.h"

namespace engine {

void InstallKitCharacter(World& world) {
    InstallKitJoystick(world);
    ComponentRegistry& r = world.registry();
    if (!r.Find("WalkingCharacter")) r.Register<WalkingCharacter>("WalkingCharacter");
    if (!r.Find("FollowCamera")) r.Register<FollowCamera>("FollowCamera");
}

}  // namespace engine
