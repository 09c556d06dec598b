#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

enum class Space { Self, World };

/// Euler angles in degrees, applied z first, then x, then y (y up, z forward, x right).
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Angles in 0..360, the inverse of EulerToQuat.
glm::vec3 QuatToEuler(const glm::quat& q);
/// The rotation whose forward axis points along `forward`, with up as close to `worldUp` as it can be;
/// identity for a zero direction.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& worldUp = {0, 1, 0});

/// Placement of a scene object relative to its parent. World values are derived on demand and cached.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    void SetLocalScale(const glm::vec3& s);
    /// Both at once, as one change.
    void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    /// Turns by Euler angles about the own axes (Self) or the world axes (World).
    void Rotate(const glm::vec3& degrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    /// Points forward at the target, keeping up as close to worldUp as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    const glm::mat4& localToWorld() const;

    /// Changes on every change of this transform or an ancestor (and never comes back to a value it
    /// had); physics and render sync on it. Reading it brings the world placement up to date.
    uint64_t version() const {
        if (!(cached_ & kWorld)) localToWorld();
        return version_;
    }

    /// The version as it stands, without bringing the world placement up to date. Every change of this
    /// transform itself changes it; an ancestor's move reaches it only while its placement is up to date
    /// (version() reads bring it there). Whoever places an object without reading it back follows it by
    /// this and its parent's version().
    uint64_t ownVersion() const { return version_; }

    /// A watched transform tells its world when it or an ancestor moves (World::TakeMovedTransforms),
    /// so whoever follows many placements that rarely change (the colliders of the level) looks only
    /// at those that did. Watches are counted; the last Unwatch ends it.
    void Watch();
    void Unwatch();

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    void MarkSubtreeDirty();
    void MarkChildren();
    void NoteMoved();
    const glm::mat4& worldToLocal() const;

    // What is cached and still right. A transform whose world matrix and rotation are both stale has
    // a subtree that is stale too (a child computes its own from its parent's), and nobody has read a
    // version in it since it went stale (reading brings it up to date), so marking stops there.
    enum Cached : uint8_t { kWorld = 1, kInverse = 2, kRotation = 4 };

    // What a move writes and checks comes first, together: placing many objects a frame touches little.
    SceneObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t version_ = 1;
    mutable uint8_t cached_ = 0;
    bool movedNoted_ = false;  // in the world's list of moved watched transforms
    // Some child may have cached its world placement since this transform last marked its children:
    // without it, a move leaves the children (a figure's limbs nobody has looked at) untouched.
    mutable bool childCached_ = false;
    uint16_t watchers_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
