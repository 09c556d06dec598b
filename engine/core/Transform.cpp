/*
 * Derives an object's world placement on demand from its local position, rotation and scale,
 * climbing the parents and caching the result at each level. Local setters write their values and
 * then go through MarkDirty, which raises the version, drops the caches and descends only where a
 * child may have cached something. World setters first convert into the parent's space and then
 * take that same path. Reads refill the caches and tell the parent so, which is what lets the next
 * move find its way down again. Watched transforms also enter the world's list of moved ones.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

glm::quat AxisAngle(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// fmod keeps the sign, so -90 stays -90 and becomes 270, while 725 becomes 5. A tiny negative
// angle plus 360 rounds up to 360 itself, and the last test turns that into 0.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Values a hair below 360 read as 0, as a player would expect from a turned object.
    if (d > 359.9999f) d = 0.0f;
    return d;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& d) {
    // Ry * Rx * Rz multiplied out by hand: animated limbs turn through here every frame.
    const glm::vec3 half = glm::radians(d) * 0.5f;
    const float cx = std::cos(half.x), sx = std::sin(half.x);
    const float cy = std::cos(half.y), sy = std::sin(half.y);
    const float cz = std::cos(half.z), sz = std::sin(half.z);
    // The glm constructor takes w first. A turn of 90 degrees about y alone gives w and y of about
    // 0.7071 and zeros elsewhere.
    return glm::quat(cy * cx * cz + sy * sx * sz,   // w
                     cy * sx * cz + sy * cx * sz,   // x
                     sy * cx * cz - cy * sx * sz,   // y
                     cy * cx * sz - sy * sx * cz);  // z
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2], m10 = m[0][1], m11 = m[1][1];
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = glm::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx), y = 0.0f, z = 0.0f;
    // Within about a quarter degree of vertical both atan2 pairs below shrink towards zero, and
    // heading and roll turn about the same axis. Roll then stays 0: angles (90, 30, 10) come back
    // as (90, 20, 0), the same rotation.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: fold the roll into the heading.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// The world's moved list holds plain pointers, so a transform still noted there has to leave it
// before it goes.
Transform::~Transform() {
    if (movedNoted_) owner_->world().ForgetMoved(*this);
}

void Transform::Watch() {
    ++watchers_;
    version();  // up to date, so the next move reaches it (marking stops at what is stale already)
}

// An extra call at a count of zero does nothing. The last real one also withdraws a pending note,
// so the next TakeMovedTransforms does not hand out a transform nobody watches.
void Transform::Unwatch() {
    if (watchers_ > 0 && --watchers_ == 0 && movedNoted_) {
        owner_->world().ForgetMoved(*this);
        movedNoted_ = false;
    }
}

void Transform::NoteMoved() {
    // A watched transform that went stale was noted then: one that is stale already needs no note.
    if (watchers_ == 0 || movedNoted_) return;
    // The flag keeps a transform in the list at most once, however often it moves, until
    // TakeMovedTransforms lowers it.
    movedNoted_ = true;
    owner_->world().NoteMoved(*this);
}

void Transform::MarkDirty() {
    // Raised even when the caches are stale, since readers of ownVersion rely on seeing each
    // change made to this transform itself.
    ++version_;
    NoteMoved();
    if ((cached_ & (kWorld | kRotation)) == 0) return;  // the subtree is stale already
    cached_ = 0;
    MarkChildren();
}

// Reached through an ancestor's move. Unlike MarkDirty it leaves a stale transform's version
// alone, so two parent moves with no read between them raise a child's version once.
void Transform::MarkSubtreeDirty() {
    if ((cached_ & (kWorld | kRotation)) == 0) return;
    ++version_;
    NoteMoved();
    cached_ = 0;
    MarkChildren();
}

void Transform::MarkChildren() {
    if (!childCached_) return;  // every child is stale already
    // A child raises this again when it next computes its matrix or rotation from ours.
    childCached_ = false;
    for (const auto& child : owner_->children_) child->transform_.MarkSubtreeDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Unit length keeps the matrix built from it free of scaling and stops repeated turns from
    // drifting.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const glm::mat4& Transform::localToWorld() const {
    if (cached_ & kWorld) return world_;
    // translate * rotate * scale, written out: the same values as the three products, for less work.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::vec3 c0 = r[0] * localScale_.x, c1 = r[1] * localScale_.y, c2 = r[2] * localScale_.z;
    if (const Transform* p = parent()) {
        // Both are affine: the product's bottom row is (0, 0, 0, 1) and needs no arithmetic.
        const glm::mat4& m = p->localToWorld();
        // Without this flag the parent's next move would skip its children, and this matrix would
        // be served although out of date.
        p->childCached_ = true;
        const glm::vec4 a0 = m[0], a1 = m[1], a2 = m[2];
        world_[0] = a0 * c0.x + a1 * c0.y + a2 * c0.z;
        world_[1] = a0 * c1.x + a1 * c1.y + a2 * c1.z;
        world_[2] = a0 * c2.x + a1 * c2.y + a2 * c2.z;
        // With a parent at x = 10 and scale 2, a local x of 1 lands at 2 * 1 + 10 = 12.
        world_[3] = a0 * localPosition_.x + a1 * localPosition_.y + a2 * localPosition_.z + m[3];
    } else {
        world_[0] = glm::vec4(c0, 0.0f);
        world_[1] = glm::vec4(c1, 0.0f);
        world_[2] = glm::vec4(c2, 0.0f);
        world_[3] = glm::vec4(localPosition_, 1.0f);
    }
    cached_ |= kWorld;
    return world_;
}

const glm::mat4& Transform::worldToLocal() const {
    if (!(cached_ & kInverse)) {
        // Needs a non-zero scale on every axis here and in each ancestor, as a flattened matrix
        // has no inverse.
        inverse_ = glm::inverse(localToWorld());
        cached_ |= kInverse;
    }
    return inverse_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
    if (cached_ & kRotation) return rotation_;
    const Transform* p = parent();
    // Built from the chain of rotations, not taken from the world matrix, so scale never enters
    // it. Normalizing keeps rounding from piling up along deep chains.
    rotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
    if (p) p->childCached_ = true;
    cached_ |= kRotation;
    return rotation_;
}

// Multiplies the scales axis by axis up the chain and ignores rotation, so it is exact only while
// no turned child sits under an unevenly scaled parent. Nothing is cached: each call climbs to the
// root.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    const Transform* parentTransform = parent();
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // One change, not two: the subtree is marked once. The parent's placement is untouched by ours.
    if (const Transform* parentTransform = parent()) {
        localPosition_ = parentTransform->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parentTransform->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    // The own-axes delta is turned but not scaled, so it counts in world units: an object turned
    // 90 degrees about y moves along world x for (0, 0, 1).
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& degrees, Space space) {
    const glm::quat turn = EulerToQuat(degrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as in the other
        // branch, about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    // The axis may have any length but zero.
    const glm::quat turn = AxisAngle(degrees, glm::normalize(axis));
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& worldUp) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 fwd = glm::normalize(forward);
    glm::vec3 right = glm::cross(worldUp, fwd);
    if (glm::dot(right, right) < 1e-12f)
        right = glm::cross(glm::vec3(0, 0, 1), fwd);  // up parallel to forward
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(fwd, right);
    return glm::quat_cast(glm::mat3(right, up, fwd));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 offset = target - position();
    // A target closer than about 1e-6 units gives no direction. The current rotation stays, where
    // LookRotation would answer with identity.
    if (glm::dot(offset, offset) < 1e-12f) return;
    SetRotation(LookRotation(offset, worldUp));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

// Applies rotation only, so the vector keeps its length whatever the scale; TransformPoint applies
// scale and translation too.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

}  // namespace engine
