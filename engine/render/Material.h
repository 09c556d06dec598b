#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/AssetId.h"
#include "engine/core/Component.h"

namespace engine {

/// Surface settings shared by every MeshRenderer that references this component (by scene path).
/// A change shows on all of them; `version()` tells the renderer when to look again.
class Material : public Component {
    EC_COMPONENT(Material)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("color", &Material::color_).Field("mainTexture", &Material::mainTexture_);
    }

    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color);
    /// The texture multiplied with the colour; empty means plain colour.
    const TextureId& mainTexture() const { return mainTexture_; }
    void SetMainTexture(TextureId texture);

    uint32_t version() const { return version_; }

private:
    glm::vec4 color_{1.0f};
    TextureId mainTexture_;
    uint32_t version_ = 0;
};

}  // namespace engine
