/*
 * Collects the world-space triangles of enabled, solid colliders into one NavGeometry, passing
 * each collider's walkable flag along.
 */
#include "engine/nav/ColliderGeometry.h"

#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/Collider.h"

namespace engine {

void GatherColliderGeometry(World& world, NavGeometry& out) {
    std::vector<glm::vec3> verts;
    std::vector<int> indices;
    for (const Collider* c : world.FindComponents<Collider>()) {
        if (!c->enabled() || c->isTrigger) continue;
        // A walkable collider stays in even with a rigid body; the body rules out only the others.
        if (!c->walkable && c->attachedRigidBody()) continue;
        // AppendWorldTriangles adds to the buffers, so the previous collider's triangles must go
        // first.
        verts.clear();
        indices.clear();
        c->AppendWorldTriangles(verts, indices);
        out.Append(verts, indices, c->walkable);
    }
}

}  // namespace engine
