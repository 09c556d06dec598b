/*
 * Turns pointer events into taps on scene objects. A down event records the object under it in
 * presses_, at most one entry per pointer id. The matching up event takes that entry out, casts a
 * second ray, and calls the components only if it finds the same object.
 */
#include "engine/tap/TapRouter.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {

void TapRouter::OnInput(World& world) {
    Input* input = world.Get<Input>();
    if (!input) return;
    auto& events = input->pointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        // The copy and the index both stay good if a handler makes the event list grow.
        const PointerEvent e = events[i];
        if (e.type == PointerEvent::Type::Move) continue;
        auto it =
            std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == e.id; });
        if (e.type == PointerEvent::Type::Down) {
            if (it != presses_.end()) presses_.erase(it);  // a lost release: start over
            if (e.consumed) continue;
            if (SceneObject* hit = ObjectUnder(world, e.position))
                presses_.push_back({e.id, hit, hit->liveness()});
            continue;
        }
        if (it == presses_.end()) continue;
        const Press press = *it;
        // Removed before the tests below, so a consumed release ends the press too.
        presses_.erase(it);
        // Liveness comes before the pointer comparison: a new object may sit at a dead one's
        // address.
        if (e.consumed || press.alive.expired()) continue;
        SceneObject* hit = ObjectUnder(world, e.position);
        if (hit == press.object) Release(world, *hit);
    }
}

SceneObject* TapRouter::ObjectUnder(World& world, const glm::vec2& pixels) const {
    PhysicsWorld* physics = world.Get<PhysicsWorld>();
    Camera* camera = Camera::Active(world);
    if (!physics || !camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(pixels);
    auto hit = physics->Raycast(ray.origin, ray.direction, camera->farClip, true);
    return hit ? &hit->object() : nullptr;
}

void TapRouter::Release(World& world, SceneObject& object) const {
    const auto alive = object.liveness();
    // Tested again before each component, since a handler may destroy or hide the object or remove
    // components.
    for (size_t i = 0; !alive.expired() && object.activeInHierarchy() && i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        world.Guarded(c, [&] { c->OnTouchReleased(); });
    }
}

}  // namespace engine
