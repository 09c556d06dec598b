#pragma once

#include <glm/glm.hpp>

#include "engine/kit/tween/TweenMover.h"

namespace engine {
class SceneObject;
}

/// Moving objects over time. One move per object: a new move replaces the running one.
namespace engine::tween {

/// Moves the object to a world position in `seconds`.
void MoveTo(SceneObject& object, glm::vec3 worldPosition, float seconds, TweenOptions options = {});
/// Moves the object's local x to `x` in `seconds`; local y and z are left as they are.
void MoveLocalX(SceneObject& object, float x, float seconds, TweenOptions options = {});
bool IsMoving(const SceneObject& object);
/// Ends the object's move where it is, without its completion handler.
void Stop(SceneObject& object);

}  // namespace engine::tween
