/*
 * Looks up the mesh to draw once, at creation, then joins the world's RendererSet while enabled
 * and leaves it when disabled.
 */
#include "engine/render/ModelRenderer.h"

#include "engine/core/ConfigFault.h"
#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RendererSet.h"

namespace engine {

void ModelRenderer::OnCreate() {
    ModelLibrary* library = world().Get<ModelLibrary>();
    if (!library || model.empty()) return;
    // The scene's load has read the model already, so this finds it.
    Result<const Model*> m = library->Get(model.name);
    if (!m) return;
    drawn_ = &CheckedAt((*m)->meshes, mesh, "mesh");
    if (drawn_ && drawn_->farMesh >= 0) far_ = &(*m)->meshes[static_cast<size_t>(drawn_->farMesh)];
}

void ModelRenderer::OnEnable() {
    RendererSet::Of(world()).Add(this);
}

void ModelRenderer::OnDisable() {
    // Uses Get rather than RendererSet::Of, which would add a new set just to remove from it.
    if (RendererSet* set = world().Get<RendererSet>()) set->Remove(this);
}

}  // namespace engine
