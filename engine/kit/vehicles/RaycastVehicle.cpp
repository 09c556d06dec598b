/*
 * Runs a Bullet raycast vehicle on another object's rigid body. Attach builds the vehicle and adds
 * it to the physics world as an action; from then on Drive sets the wheel inputs and the world's
 * step applies them. Park takes the action out and puts the chassis to sleep, and Unpark undoes
 * both. The raw vehicle, chassis and world pointers are set together at the end of Attach and
 * cleared together by Detach, so a null one means detached.
 */
#include "engine/kit/vehicles/RaycastVehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/kit/vehicles/SolidGroundRaycaster.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using namespace physics_detail;

// Member order matters: the vehicle keeps a raw pointer to the raycaster, so it is declared last
// and destroyed first.
struct RaycastVehicle::Parts {
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<SolidGroundRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

RaycastVehicle::RaycastVehicle() = default;
RaycastVehicle::~RaycastVehicle() {
    Detach();
}

bool RaycastVehicle::Attach(PhysicsWorld& physics, RigidBody& body, const VehicleTuning& tuning,
                            const std::vector<WheelPlacement>& wheels) {
    // Detaching first takes an earlier vehicle out of its world; when the body is not in the world
    // yet, this object simply stays detached.
    Detach();
    physics.Sync();
    if (!body.inWorld()) return false;
    btRigidBody& chassis = body.bullet();
    btDiscreteDynamicsWorld& world = physics.bullet();

    parts_ = std::make_unique<Parts>();
    parts_->tuning.m_suspensionStiffness = tuning.suspensionStiffness;
    parts_->tuning.m_suspensionDamping = tuning.suspensionDamping;
    parts_->tuning.m_suspensionCompression = tuning.suspensionCompression;
    parts_->tuning.m_maxSuspensionTravelCm = tuning.maxSuspensionTravelCm;
    parts_->tuning.m_maxSuspensionForce = tuning.maxSuspensionForce;
    parts_->tuning.m_frictionSlip = tuning.frictionSlip;
    parts_->raycaster = std::make_unique<SolidGroundRaycaster>(world, chassis);
    parts_->vehicle = std::make_unique<btRaycastVehicle>(parts_->tuning, &chassis, parts_->raycaster.get());
    btRaycastVehicle& v = *parts_->vehicle;
    v.setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
    for (const WheelPlacement& w : wheels) {
        // Bullet numbers wheels in the order they are added, so index i here is the index Drive
        // and WheelTouches use.
        btWheelInfo& info =
            v.addWheel(ToBt(w.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                       tuning.suspensionRestLength, tuning.wheelRadius, parts_->tuning, w.steers);
        info.m_rollInfluence = tuning.rollInfluence;
    }
    // Wheel impulses do not wake a sleeping body, so a chassis that dozed off would ignore the
    // throttle.
    chassis.setActivationState(DISABLE_DEACTIVATION);
    world.addAction(&v);
    vehicle_ = &v;
    chassis_ = &chassis;
    physics_ = &physics;
    wheels_ = wheels;
    return true;
}

void RaycastVehicle::Detach() {
    // Must come before parts_ is reset, which frees the action; Park has already removed a parked
    // one.
    if (vehicle_ && physics_ && !parked_) physics_->bullet().removeAction(vehicle_);
    parked_ = false;
    vehicle_ = nullptr;
    chassis_ = nullptr;
    physics_ = nullptr;
    parts_.reset();
}

bool RaycastVehicle::AttachedTo(const RigidBody& body) const {
    return vehicle_ && body.inWorld() && &body.bullet() == chassis_;
}

void RaycastVehicle::Drive(float engineForce, float brake, float steerAngle) {
    if (!vehicle_) return;
    for (size_t i = 0; i < wheels_.size(); ++i) {
        const int w = static_cast<int>(i);
        // Bullet keeps each value until it is set again, so undriven and unsteered wheels get an
        // explicit zero.
        vehicle_->applyEngineForce(wheels_[i].drives ? engineForce : 0.0f, w);
        vehicle_->setBrake(brake, w);
        vehicle_->setSteeringValue(wheels_[i].steers ? steerAngle : 0.0f, w);
    }
}

float RaycastVehicle::SpeedKmh() const {
    if (!chassis_) return 0.0f;
    const btVector3 forward = chassis_->getWorldTransform().getBasis().getColumn(2);
    // From m/s to km/h: 10 m/s along the body's z reads 36, the same speed backwards -36, and a
    // pure sideways slide 0.
    return static_cast<float>(chassis_->getLinearVelocity().dot(forward)) * 3.6f;
}

glm::vec3 RaycastVehicle::velocity() const {
    return chassis_ ? ToGlm(chassis_->getLinearVelocity()) : glm::vec3(0.0f);
}

size_t RaycastVehicle::wheelCount() const {
    return wheels_.size();
}

bool RaycastVehicle::WheelTouches(size_t wheel) const {
    return vehicle_ && wheel < wheels_.size() &&
           vehicle_->getWheelInfo(static_cast<int>(wheel)).m_raycastInfo.m_isInContact;
}

bool RaycastVehicle::grounded() const {
    for (size_t i = 0; i < wheels_.size(); ++i)
        if (WheelTouches(i)) return true;
    return false;
}

bool RaycastVehicle::onAllWheels() const {
    // Without this, the loop would report true for a vehicle with no wheels.
    if (wheels_.empty()) return false;
    for (size_t i = 0; i < wheels_.size(); ++i)
        if (!WheelTouches(i)) return false;
    return true;
}

void RaycastVehicle::Hold() {
    if (!chassis_) return;
    btVector3 v = chassis_->getLinearVelocity();
    chassis_->setLinearVelocity(btVector3(0, v.y(), 0));  // gravity keeps the wheels loaded
    btVector3 w = chassis_->getAngularVelocity();
    // Only turning about world y stops; roll and pitch are left to the suspension.
    chassis_->setAngularVelocity(btVector3(w.x(), 0, w.z()));
}

void RaycastVehicle::Park() {
    if (!vehicle_ || parked_) return;
    physics_->bullet().removeAction(vehicle_);
    chassis_->setLinearVelocity(btVector3(0, 0, 0));
    chassis_->setAngularVelocity(btVector3(0, 0, 0));
    // Asleep at once: Bullet's own timer would keep it awake, sinking without its wheels, for seconds.
    chassis_->forceActivationState(ISLAND_SLEEPING);
    parked_ = true;
}

void RaycastVehicle::Unpark() {
    if (!vehicle_ || !parked_) return;
    physics_->bullet().addAction(vehicle_);
    chassis_->forceActivationState(DISABLE_DEACTIVATION);
    // DISABLE_DEACTIVATION is forced first because activate's plain state change does not replace
    // it; this call then just resets the idle timer.
    chassis_->activate(true);
    parked_ = false;
}

bool RaycastVehicle::woken() const {
    return parked_ && chassis_->isActive();
}

}  // namespace engine
