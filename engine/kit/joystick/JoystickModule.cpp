/*
 * Registers the stick component and gives the world an input source and a router, each added only
 * if absent, so one that another module installed is kept.
 */
#include "engine/kit/joystick/JoystickModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/kit/joystick/Joystick.h"
#include "engine/kit/joystick/JoystickRouter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void InstallKitJoystick(World& world) {
    ComponentRegistry& r = world.registry();
    r.Register<Joystick>();
    if (!world.Get<Input>()) world.AddSubsystem<Input>();
    if (!world.Get<JoystickRouter>()) world.AddSubsystem<JoystickRouter>();
}

}  // namespace engine
