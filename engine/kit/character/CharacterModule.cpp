/*
 * Sets up a world for the walking player in one call, installing the joystick, render, animation
 * and audio modules alongside the character components that work with them.
 */
#include "engine/kit/character/CharacterModule.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/kit/character/CameraAnimationView.h"
#include "engine/kit/character/CharacterAnimation.h"
#include "engine/kit/character/FollowCamera.h"
#include "engine/kit/character/Footsteps.h"
#include "engine/kit/character/WalkingCharacter.h"
#include "engine/kit/joystick/JoystickModule.h"
#include "engine/render/RenderModule.h"

namespace engine {

void InstallKitCharacter(World& world) {
    InstallKitJoystick(world);
    ComponentRegistry& r = world.registry();
    r.Register<WalkingCharacter>();
    r.Register<FollowCamera>();
    InstallRender(world);  // the figure's model
    InstallAnim(world);    // and its walk
    r.Register<CharacterAnimation>();
    // A second subsystem would report the same camera twice a frame, so a repeated install keeps
    // the first. It looks up the AnimationView on each render and does nothing without one.
    if (!world.Get<CameraAnimationView>()) world.AddSubsystem<CameraAnimationView>();
    InstallAudio(world);  // the footsteps
    r.Register<Footsteps>();
}

}  // namespace engine
