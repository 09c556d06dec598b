#include "engine/render/SceneCollector.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnNear.h"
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

void Collect(const SceneObject& object, const glm::vec3& eye, SceneView& out) {
    if (!object.activeSelf()) return;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        if (!c->enabled()) continue;
        if (auto* near = dynamic_cast<DrawnNear*>(c); near && !near->Sees(eye)) return;
    }
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        if (!c->enabled()) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(c)) {
            const glm::vec4 color = m->EffectiveColor();
            if (color.a <= 0.0f) continue;
            out.meshes.push_back({PrimitiveMeshId(ShapeOf(m->mesh)), m->transform().localToWorld(), color,
                                  m->EffectiveTexture()});
        } else if (auto* r = dynamic_cast<ModelRenderer*>(c)) {
            const ModelMesh* mesh = r->drawn();
            if (!mesh || r->color.a <= 0.0f) continue;
            const glm::mat4& model = r->transform().localToWorld();
            for (const MeshPart& part : mesh->parts)
                out.meshes.push_back({part.id, model, r->color, part.texture});
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) Collect(*object.child(i), eye, out);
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
    // One walk of the scene for both kinds of renderer, leaving out what a DrawnNear keeps from afar.
    for (SceneObject* root : world.Roots()) Collect(*root, out.cameraPosition, out);
    return true;
}

}  // namespace engine
