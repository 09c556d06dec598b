#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

/// Wheels stand on solid ground only: triggers, the vehicle's own body and a walking character's
/// capsule are not road.
class SolidGroundRaycaster : public btVehicleRaycaster {
public:
    SolidGroundRaycaster(btDynamicsWorld& world, const btRigidBody& self) : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btDynamicsWorld& world_;
    const btRigidBody& self_;
};

}  // namespace engine
