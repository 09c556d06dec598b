/*
 * Ties a collider's enabled state to its world's PhysicsWorld and turns its local triangles into
 * world space. Enabling only queues the collider; its Bullet shape is built at the next step or
 * query, while disabling takes it out at once.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone already (disabling takes it out); never leave Bullet pointing at a dead shape.
    if ((inWorld_ || pending_)) {
        // Passing false drops its contact pairs without running exit or end callbacks.
        if (PhysicsWorld* physics = world().Get<PhysicsWorld>()) physics->RemoveCollider(*this, false);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = world().Get<PhysicsWorld>()) {
        physics->AddCollider(*this);
    } else {
        Log::Warning("Collider on " + object().Path() + " is not simulated: the world has no physics");
    }
}

void Collider::OnDisable() {
    if (PhysicsWorld* physics = world().Get<PhysicsWorld>()) physics->RemoveCollider(*this);
}

void Collider::Refresh() {
    PhysicsWorld* physics = world().Get<PhysicsWorld>();
    // A collider still pending needs nothing here, since its shape is created from the current
    // fields when it is attached.
    if (!physics || !inWorld_) return;
    physics->RemoveCollider(*this);
    if (isActiveAndEnabled()) physics->AddCollider(*this);
}

void Collider::AppendWorldTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const {
    // Triangles already in the list stay untouched: only vertices from this index on are
    // transformed.
    const size_t firstVert = verts.size();
    AppendLocalTriangles(verts, indices);
    const Transform& t = transform();
    for (size_t i = firstVert; i < verts.size(); ++i) verts[i] = t.TransformPoint(verts[i]);
}

}  // namespace engine
