#include "engine/render/DrawnNear.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RendererSet.h"

namespace engine {

bool DrawnNear::Sees(const glm::vec3& eye) const {
    // The box's own axes: the eye is brought into them, and measured there (a uniform scale is assumed).
    const glm::vec3 own = transform().InverseTransformPoint(eye);
    const float scale = transform().lossyScale().x;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 outside = glm::max(glm::abs(own - center) - half, glm::vec3(0.0f));
    if (glm::length(outside) * scale <= distance) return true;
    // Through the entrance the inside shows from farther out, but only from in front of it.
    const glm::vec3 out = own - entrance;
    return seenThroughFrom > 0.0f && glm::dot(out, entranceFacing) > 0.0f &&
           glm::length(out) * scale <= seenThroughFrom;
}

void DrawnNear::OnEnable() {
    RendererSet::Of(world()).Add(this);
}

void DrawnNear::OnDisable() {
    if (RendererSet* set = world().Get<RendererSet>()) set->Remove(this);
}

}  // namespace engine
