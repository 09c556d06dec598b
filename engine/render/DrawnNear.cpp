#include "engine/render/DrawnNear.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RendererSet.h"

namespace engine {

bool DrawnNear::Sees(const glm::vec3& eye) const {
    // The box's own axes: the eye is brought into them, and measured there (a uniform scale is assumed).
    const glm::vec3 local = transform().InverseTransformPoint(eye) - center;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 outside = glm::max(glm::abs(local) - half, glm::vec3(0.0f));
    return glm::length(outside) * transform().lossyScale().x <= distance;
}

void DrawnNear::OnEnable() {
    RendererSet::Of(world()).Add(this);
}

void DrawnNear::OnDisable() {
    if (RendererSet* set = world().Get<RendererSet>()) set->Remove(this);
}

}  // namespace engine
