#pragma once

// Conversions between the engine's glm types and Bullet's, for the engine's Bullet-based code
// (physics and the kit's vehicles and character); kept out of public headers.

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// Which engine type a Bullet object's user pointer holds.
enum class Owner : int { None = 0, Collider = 1, Body = 2 };

/// Broadphase groups: level geometry never pairs with itself, dynamic bodies pair with everything.
/// Static trigger volumes are a group apart from solid level geometry, so a kinematic body (which
/// pushes nothing static, and is told of no such contact) pairs with the volumes and the bodies only.
constexpr int kBodyGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kStaticTriggerGroup = 4;
constexpr int kEverything = kBodyGroup | kStaticGroup | kStaticTriggerGroup;

}  // namespace engine::physics_detail
