/*
 * Makes the animation components known to the world's registry and gives the world an
 * AnimationView, leaving one that is already there untouched.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationView.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

void InstallAnim(World& world) {
    ComponentRegistry& r = world.registry();
    r.Register<Animation>();
    r.Register<Animator>();
    if (!world.Get<AnimationView>()) world.AddSubsystem<AnimationView>();
}

}  // namespace engine
