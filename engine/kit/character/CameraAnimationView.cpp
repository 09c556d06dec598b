/*
 * Passes the active camera's frustum and position to the AnimationView in the render phase.
 */
#include "engine/kit/character/CameraAnimationView.h"

#include "engine/anim/AnimationView.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

namespace engine {

void CameraAnimationView::OnRender(World& world) {
    AnimationView* view = world.Get<AnimationView>();
    // Undrawn, no figure is posed, for whatever view.
    if (!view || !world.drawn()) return;
    const Camera* camera = Camera::Active(world);
    if (!camera) {
        // Otherwise the last camera's view would go on deciding which figures pose.
        view->Forget();
        return;
    }
    // The right-hand matrix applies first: world to view, then view to clip space.
    const Frustum frustum(camera->ProjectionMatrix() * camera->ViewMatrix());
    view->See(frustum.planes(), camera->transform().position());
}

}  // namespace engine
