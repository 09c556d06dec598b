#pragma once

#include <glm/glm.hpp>

#include "engine/core/AssetId.h"
#include "engine/core/Component.h"
#include "engine/render/Model.h"

namespace engine {

/// Draws one mesh of a model with its object's transform. A model's nodes carry these when a scene
/// object names the model ("model": NAME); a scene may also place one by hand.
class ModelRenderer : public Component {
    EC_COMPONENT(ModelRenderer)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("model", &ModelRenderer::model)
            .Field("mesh", &ModelRenderer::mesh)
            .Field("color", &ModelRenderer::color);
    }

    ModelId model;
    int mesh = 0;  ///< index into the model's meshes
    /// Multiplies the model's own colours (a car's paint, a shirt of another colour).
    glm::vec4 color{1.0f};

    /// The mesh drawn; null before creation, without a ModelLibrary, or when `mesh` is outside the
    /// model's meshes (a configuration fault, reported at creation).
    const ModelMesh* drawn() const { return drawn_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const ModelMesh* drawn_ = nullptr;
};

}  // namespace engine
