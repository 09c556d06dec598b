#include "engine/render/MeshRenderer.h"

namespace engine {

glm::vec4 MeshRenderer::EffectiveColor() const {
    if (overrideColor) return color;
    const Material* m = material.get();
    return m ? m->color() : glm::vec4(1.0f);
}

TextureId MeshRenderer::EffectiveTexture() const {
    const Material* m = material.get();
    return m ? m->mainTexture() : TextureId{};
}

}  // namespace engine
