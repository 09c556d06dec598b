#include "engine/kit/character/FollowCamera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

glm::vec3 FollowCamera::Wanted() const {
    const Transform& t = target->transform();
    glm::vec3 back = -t.forward();
    back.y = 0.0f;
    // A target looking straight up or down has no heading; keep behind it along world -z then.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, -1.0f);
    return t.position() + back * distance + glm::vec3(0.0f, height, 0.0f);
}

void FollowCamera::Snap() {
    if (!target) return;
    transform().SetPosition(Wanted());
    transform().LookAt(target->transform().position() + glm::vec3(0.0f, lookHeight, 0.0f));
}

bool FollowCamera::Seen() const {
    const Camera* camera = object().GetComponent<Camera>();
    return !camera || camera->enabled();
}

void FollowCamera::OnLateFrame() {
    if (!target) return;
    const bool seen = Seen();
    const bool switchedOn = seen && !live_;
    live_ = seen;
    if (!seen) return;
    if (switchedOn) {
        // Late, so a target placed in the same frame (the player put out of the car) is where it stands.
        Snap();
        return;
    }
    const float dt = world().time().deltaTime;
    const float k = followRate > 0.0f ? 1.0f - std::exp(-followRate * dt) : 1.0f;
    transform().SetPosition(glm::mix(transform().position(), Wanted(), k));
    transform().LookAt(target->transform().position() + glm::vec3(0.0f, lookHeight, 0.0f));
}

}  // namespace engine
