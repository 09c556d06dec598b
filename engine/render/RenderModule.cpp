#include "engine/render/RenderModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"

namespace engine {

void InstallRender(World& world) {
    ComponentRegistry& r = world.registry();
    if (!r.Find("Camera")) r.Register<Camera>("Camera");
    if (!r.Find("Lighting")) r.Register<Lighting>("Lighting");
}

}  // namespace engine
