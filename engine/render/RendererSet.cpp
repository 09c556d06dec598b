/*
 * Finds or adds a world's renderer set and lists the objects hidden from an eye position.
 */
#include "engine/render/RendererSet.h"

#include "engine/core/World.h"
#include "engine/render/DrawnNear.h"

namespace engine {

RendererSet& RendererSet::Of(World& world) {
    RendererSet* set = world.Get<RendererSet>();
    return set ? *set : world.AddSubsystem<RendererSet>();
}

const std::vector<const SceneObject*>& RendererSet::HiddenFrom(const glm::vec3& eye) {
    // Clearing keeps the storage for reuse; the next call overwrites the list returned here.
    hidden_.clear();
    for (const DrawnNear* near : nears_) {
        if (!near->Sees(eye)) hidden_.push_back(&near->object());
    }
    return hidden_;
}

}  // namespace engine
