/*
 * Free functions that start, query and stop an object's move by forwarding to its TweenMover,
 * which holds the motion and advances it each frame.
 */
#include "engine/kit/tween/Tween.h"

#include "engine/core/SceneObject.h"

namespace engine::tween {
namespace {

// Reusing the existing mover is what lets a new move replace the running one.
TweenMover& MoverOf(SceneObject& object) {
    if (TweenMover* m = object.GetComponent<TweenMover>()) return *m;
    return object.AddComponent<TweenMover>();
}

}  // namespace

void MoveTo(SceneObject& object, glm::vec3 worldPosition, float seconds, TweenOptions options) {
    MoverOf(object).Start(TweenMover::Kind::WorldPosition, worldPosition, seconds, std::move(options));
}

void MoveLocalX(SceneObject& object, float x, float seconds, TweenOptions options) {
    // Only x is read for LocalX; the zeros are placeholders.
    MoverOf(object).Start(TweenMover::Kind::LocalX, glm::vec3(x, 0.0f, 0.0f), seconds, std::move(options));
}

bool IsMoving(const SceneObject& object) {
    const TweenMover* m = object.GetComponent<TweenMover>();
    return m && m->moving();
}

void Stop(SceneObject& object) {
    if (TweenMover* m = object.GetComponent<TweenMover>()) m->Cancel();
}

}  // namespace engine::tween
