#pragma once

#include <glm/glm.hpp>

#include "engine/core/AssetId.h"
#include "engine/core/Component.h"
#include "engine/render/DetailLevel.h"
#include "engine/render/Model.h"
#include "engine/render/QualityPreset.h"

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
            .Field("color", &ModelRenderer::color)
            .Field("castShadows", &ModelRenderer::castShadows);
    }

    ModelId model;
    int mesh = 0;  ///< index into the model's meshes
    /// Multiplies the model's own colours (a car's paint, a shirt of another colour).
    glm::vec4 color{1.0f};
    /// Shades what lies beyond it from the sun.
    bool castShadows = true;

    /// The mesh drawn; null before creation, without a ModelLibrary, or when `mesh` is outside the
    /// model's meshes (a configuration fault, reported at creation).
    const ModelMesh* drawn() const { return drawn_; }
    /// The far version of the mesh drawn, or null when the model has none.
    const ModelMesh* drawnFar() const { return far_; }

    /// The mesh to draw in a view where the whole model covers `size` of the height and the largest
    /// detail its far versions leave out covers `detail`: the far version once either is small enough
    /// for the quality level (DrawnFar), else the mesh itself. Keeps its choice for the next frame.
    const ModelMesh* DrawnAt(float size, float detail, const QualityPreset& quality) {
        isFar_ = far_ && (DrawnFar(isFar_, size, quality.farDetailBelow) ||
                          DrawnFar(isFar_, detail, quality.dropDetailBelow));
        return isFar_ ? far_ : drawn_;
    }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const ModelMesh* drawn_ = nullptr;
    const ModelMesh* far_ = nullptr;
    bool isFar_ = false;
};

}  // namespace engine
