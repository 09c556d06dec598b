#include "engine/physics/PhysicsModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TapRouter.h"

namespace engine {

void InstallPhysics(World& world) {
    ComponentRegistry& r = world.registry();
    if (!r.Find("RigidBody")) r.Register<RigidBody>("RigidBody");
    if (!r.Find("BoxCollider")) r.Register<BoxCollider>("BoxCollider");
    if (!r.Find("SphereCollider")) r.Register<SphereCollider>("SphereCollider");
    if (!r.Find("CapsuleCollider")) r.Register<CapsuleCollider>("CapsuleCollider");
    if (!r.Find("MeshCollider")) r.Register<MeshCollider>("MeshCollider");
    if (!world.Get<Input>()) world.AddSubsystem<Input>();
    if (!world.Get<PhysicsWorld>()) world.AddSubsystem<PhysicsWorld>(world);
    if (!world.Get<TapRouter>()) world.AddSubsystem<TapRouter>();
}

}  // namespace engine
