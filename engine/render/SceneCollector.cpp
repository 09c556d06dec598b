#include "engine/render/SceneCollector.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"

namespace engine {

bool CollectSceneView(World& world, SceneView& out) {
    out.meshes.clear();
    out.light = LightSettings{};
    if (Lighting* l = world.FindComponent<Lighting>(); l && l->isActiveAndEnabled()) l->Apply(out.light);
    Camera* camera = Camera::Active(world);
    if (!camera) return false;
    out.view = camera->ViewMatrix();
    out.projection = camera->ProjectionMatrix();
    out.cameraPosition = camera->transform().position();
    out.background = camera->background;
    return true;
}

}  // namespace engine
