/*
 * Finds the nearest solid surface along a wheel's suspension ray and hands it to Bullet's vehicle,
 * which gets null when the wheel hangs in the air.
 */
#include "engine/kit/vehicles/SolidGroundRaycaster.h"

namespace engine {

void* SolidGroundRaycaster::castRay(const btVector3& from, const btVector3& to,
                                    btVehicleRaycasterResult& result) {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& a, const btVector3& b, const btCollisionObject* self)
            : ClosestRayResultCallback(a, b), self_(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Rejected before the exact ray test, so a skipped object never hides the road behind
            // it.
            if (object == self_ || !object->hasContactResponse()) return false;
            // Nor is a walking character's capsule.
            if (object->getCollisionFlags() & btCollisionObject::CF_CHARACTER_OBJECT) return false;
            return ClosestRayResultCallback::needsCollision(proxy);
        }
        const btCollisionObject* self_;
    } callback(from, to, &self_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(callback.m_collisionObject);
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    // Share of the ray travelled: from y = 1 to y = 0 with ground at 0.25 gives 0.75.
    result.m_distFraction = callback.m_closestHitFraction;
    // Static ground is not a btRigidBody here; Bullet then uses its fixed body.
    return const_cast<btRigidBody*>(body ? body : &btTypedConstraint::getFixedBody());
}

}  // namespace engine
