/*
 * Each setter raises the version, even when the value it stores is unchanged.
 */
#include "engine/render/Material.h"

#include <utility>

namespace engine {

void Material::SetColor(const glm::vec4& color) {
    color_ = color;
    ++version_;
}

void Material::SetMainTexture(TextureId texture) {
    mainTexture_ = std::move(texture);
    ++version_;
}

}  // namespace engine
