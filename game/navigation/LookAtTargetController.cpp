/*
 * Reads the target's position in the late frame step, then either snaps to face it or slerps part
 * of the way.
 */
#include "game/navigation/LookAtTargetController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"

namespace game {

void LookAtTargetController::OnLateFrame() {
    engine::SceneObject* target = Target.get();
    if (!target) return;
    const glm::vec3 at = target->transform().position();
    engine::Transform& me = transform();
    if (!smooth) {
        me.LookAt(at);
        return;
    }
    const glm::quat wanted = engine::LookRotation(at - me.position());
    // At damping 6 a 0.05 s frame covers 0.3 of the turn; a 0.25 s one would give 1.5, so the cap
    // prevents overshooting.
    const float share = std::min(world().time().deltaTime * damping, 1.0f);
    me.SetRotation(glm::slerp(me.rotation(), wanted, share));
}

}  // namespace game
