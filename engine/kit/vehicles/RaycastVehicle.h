#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/kit/vehicles/VehicleTuning.h"

class btRaycastVehicle;
class btRigidBody;

namespace engine {

class PhysicsWorld;
class RigidBody;

/// A raycast vehicle on a RigidBody's chassis: each wheel is a suspension ray that pushes the body up
/// and carries engine, brake and side forces. It lives in the physics world while attached.
class RaycastVehicle {
public:
    RaycastVehicle();
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    /// Attaches to the body once it is simulated; false while it is not (try again next step).
    bool Attach(PhysicsWorld& physics, RigidBody& body, const VehicleTuning& tuning,
                const std::vector<WheelPlacement>& wheels);
    void Detach();
    bool attached() const { return vehicle_ != nullptr; }
    /// The body this vehicle was attached to; Bullet may have rebuilt it since.
    bool AttachedTo(const RigidBody& body) const;

    /// Per wheel, for the next step: drive force (newtons), brake, steering angle (radians, + right).
    void Drive(float engineForce, float brake, float steerAngle);
    /// Signed speed along the body's forward axis, km/h.
    float SpeedKmh() const;
    glm::vec3 velocity() const;
    size_t wheelCount() const;
    bool WheelTouches(size_t wheel) const;
    /// Any wheel on the ground.
    bool grounded() const;
    /// Every wheel on the ground.
    bool onAllWheels() const;
    /// Stops all motion of the body at once (a vehicle held on its brakes).
    void Hold();
    /// Puts a vehicle standing still to sleep: its wheels cast no rays and its body is not simulated
    /// until Unpark. The wheels keep the contact they had.
    void Park();
    void Unpark();
    bool parked() const { return parked_; }
    /// Parked, but the body has been woken since (something hit it, or it was placed).
    bool woken() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    btRaycastVehicle* vehicle_ = nullptr;
    btRigidBody* chassis_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    std::vector<WheelPlacement> wheels_;
    bool parked_ = false;
};

}  // namespace engine
