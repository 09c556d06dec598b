/*
 * Prepares a world for physics by registering the component types and then adding the subsystems
 * they work with.
 */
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

namespace engine {

void InstallPhysics(World& world) {
    ComponentRegistry& r = world.registry();
    r.Register<RigidBody>();
    r.Register<BoxCollider>();
    r.Register<SphereCollider>();
    r.Register<CapsuleCollider>();
    r.Register<MeshCollider>();
    // Each subsystem is added only when missing, so one the world already has is kept along with
    // its state.
    if (!world.Get<Input>()) world.AddSubsystem<Input>();
    if (!world.Get<PhysicsWorld>()) world.AddSubsystem<PhysicsWorld>(world);
}

}  // namespace engine
