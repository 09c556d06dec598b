/*
 * Sets up navigation for a world; a Navigation already there keeps the geometry source it has,
 * since only a newly added one is given the collider source.
 */
#include "engine/nav/NavModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/ColliderGeometry.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"

namespace engine {

void InstallNav(World& world) {
    ComponentRegistry& r = world.registry();
    r.Register<NavAgent>();
    if (!world.Get<Navigation>()) world.AddSubsystem<Navigation>().SetGeometrySource(&GatherColliderGeometry);
}

}  // namespace engine
