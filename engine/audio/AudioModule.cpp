/*
 * Sets up a world's audio and leaves alone an AudioSystem or ClipLibrary it already holds, so a
 * caller that wants its own clip set adds its library first.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

void InstallAudio(World& world) {
    ComponentRegistry& r = world.registry();
    r.Register<AudioSource>();
    if (!world.Get<AudioSystem>()) world.AddSubsystem<AudioSystem>();
    if (!world.Get<ClipLibrary>()) synth::AddStockClips(world.AddSubsystem<ClipLibrary>());
}

}  // namespace engine
