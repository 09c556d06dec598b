#include "engine/render/SceneCollector.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Sky.h"

namespace engine {
namespace {

PrimitiveShape ShapeOf(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return PrimitiveShape::Box;
        case MeshKind::Sphere:
            return PrimitiveShape::Sphere;
        case MeshKind::Cylinder:
            return PrimitiveShape::Cylinder;
        case MeshKind::Capsule:
            return PrimitiveShape::Capsule;
        case MeshKind::Plane:
            return PrimitiveShape::Plane;
    }
    return PrimitiveShape::Box;  // a value a scene file forced outside the enum
}

}  // namespace

bool CollectSceneView(World& world, SceneView& out) {
    out.meshes.clear();
    out.light = LightSettings{};
    if (Lighting* l = world.FindComponent<Lighting>(); l && l->isActiveAndEnabled()) l->Apply(out.light);
    out.sky = SkySettings{};
    if (Sky* s = world.FindComponent<Sky>(); s && s->isActiveAndEnabled()) s->Apply(out.sky);
    Camera* camera = Camera::Active(world);
    if (!camera) return false;
    out.view = camera->ViewMatrix();
    out.projection = camera->ProjectionMatrix();
    out.cameraPosition = camera->transform().position();
    out.background = camera->background;
    for (MeshRenderer* m : world.FindComponents<MeshRenderer>()) {
        if (!m->enabled()) continue;
        const glm::vec4 color = m->EffectiveColor();
        if (color.a <= 0.0f) continue;
        out.meshes.push_back(
            {PrimitiveMeshId(ShapeOf(m->mesh)), m->transform().localToWorld(), color, m->EffectiveTexture()});
    }
    for (ModelRenderer* m : world.FindComponents<ModelRenderer>()) {
        const ModelMesh* mesh = m->drawn();
        if (!m->enabled() || !mesh || m->color.a <= 0.0f) continue;
        const glm::mat4& model = m->transform().localToWorld();
        for (const MeshPart& part : mesh->parts)
            out.meshes.push_back({part.id, model, m->color, part.texture});
    }
    return true;
}

}  // namespace engine
