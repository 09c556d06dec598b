#pragma once

#include "engine/core/Result.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace app {

/// A touch down and up where the active camera shows the object (the middle of its collider, or its
/// origin without one), as a player taps a product on a shelf. Queued for the next frame. Fails when
/// there is no camera or the object lies behind it or off the screen.
engine::Result<> TapObject(engine::World& world, engine::SceneObject& object);

}  // namespace app
