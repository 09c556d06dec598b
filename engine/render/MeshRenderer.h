#pragma once

#include <glm/glm.hpp>

#include "engine/core/AssetId.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

/// Built-in shapes, unit sized around the object's origin (the plane is 10 x 10 in x-z, facing up).
enum class MeshKind : int { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Plane = 4 };
EC_ENUM_NAMES(MeshKind, {"box", MeshKind::Box}, {"sphere", MeshKind::Sphere},
              {"cylinder", MeshKind::Cylinder}, {"capsule", MeshKind::Capsule}, {"plane", MeshKind::Plane})

/// Draws a built-in mesh with its object's transform and a shared Material.
class MeshRenderer : public Component {
    EC_COMPONENT(MeshRenderer)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("mesh", &MeshRenderer::mesh)
            .Field("material", &MeshRenderer::material)
            .Field("overrideColor", &MeshRenderer::overrideColor)
            .Field("color", &MeshRenderer::color);
    }

    MeshKind mesh = MeshKind::Box;
    /// Shared: many renderers may point at one Material object.
    Ref<Material> material;
    /// When set, `color` replaces the material's colour for this renderer only.
    bool overrideColor = false;
    glm::vec4 color{1.0f};

    /// What the renderer draws with: the override or the material's colour (white without a material).
    glm::vec4 EffectiveColor() const;
    /// The material's main texture, or none.
    const TextureId& EffectiveTexture() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
