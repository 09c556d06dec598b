#include "engine/render/SceneCollector.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DetailLevel.h"
#include "engine/render/Lighting.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/QualityPreset.h"
#include "engine/render/RendererSet.h"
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

/// False when a DrawnNear on the object or above it keeps it from the eye this frame.
bool Drawn(const SceneObject& object, const std::vector<const SceneObject*>& hidden) {
    if (hidden.empty()) return true;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (std::find(hidden.begin(), hidden.end(), o) != hidden.end()) return false;
    }
    return true;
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
    // The renderers keep their own list; what a DrawnNear keeps from afar is left out.
    RendererSet* set = world.Get<RendererSet>();
    if (!set) return true;  // nothing has drawn in this world yet
    const std::vector<const SceneObject*>& hidden = set->HiddenFrom(out.cameraPosition);
    for (const MeshRenderer* m : set->meshes()) {
        const glm::vec4 color = m->EffectiveColor();
        if (color.a <= 0.0f || !Drawn(m->object(), hidden)) continue;
        const MeshId id = PrimitiveMeshId(ShapeOf(m->mesh));
        out.meshes.push_back(
            {id, id, m->transform().localToWorld(), color, &m->EffectiveTexture(), m->castShadows, m});
    }
    // Models small in the view are drawn with their far meshes, by how much of its height they cover.
    const QualityPreset& quality = QualityPresetFor(Application::Of(world).qualityLevel());
    const bool perspective = out.projection[2][3] != 0.0f;
    const float focal = out.projection[1][1];
    for (ModelRenderer* r : set->models()) {
        if (!r->drawn() || r->color.a <= 0.0f || !Drawn(r->object(), hidden)) continue;
        const glm::mat4& model = r->transform().localToWorld();
        const ModelMesh* mesh = r->drawn();
        const ModelMesh* far = r->drawnFar();
        if (far) {
            const float scale = glm::length(glm::vec3(model[1]));
            const float distance =
                perspective ? glm::distance(glm::vec3(model[3]), out.cameraPosition) : 1.0f;
            mesh = r->DrawnAt(ViewShare(mesh->modelRadius * scale, distance, focal),
                              ViewShare(mesh->modelDetail * scale, distance, focal), quality);
        }
        // The shadow map draws the far version whichever the view draws, part for part where they match.
        const ModelMesh* caster = far && far->parts.size() == mesh->parts.size() ? far : mesh;
        for (size_t i = 0; i < mesh->parts.size(); ++i) {
            const MeshPart& part = mesh->parts[i];
            out.meshes.push_back(
                {part.id, caster->parts[i].id, model, r->color, &part.texture, r->castShadows, r});
        }
    }
    return true;
}

}  // namespace engine
