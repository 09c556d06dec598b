/*
 * Picks the colour and texture to draw with, and keeps the renderer in its world's RendererSet
 * while it is enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RendererSet.h"

namespace engine {

glm::vec4 MeshRenderer::EffectiveColor() const {
    if (overrideColor) return color;
    const Material* m = material.get();
    return m ? m->color() : glm::vec4(1.0f);
}

const TextureId& MeshRenderer::EffectiveTexture() const {
    // Static, so that the reference returned without a material stays valid.
    static const TextureId kNone;
    const Material* m = material.get();
    return m ? m->mainTexture() : kNone;
}

void MeshRenderer::OnEnable() {
    RendererSet::Of(world()).Add(this);
}

void MeshRenderer::OnDisable() {
    if (RendererSet* set = world().Get<RendererSet>()) set->Remove(this);
}

}  // namespace engine
