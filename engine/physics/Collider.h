#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class RigidBody;

/// Base of every collider. A collider joins the nearest RigidBody on its object or a parent; without
/// one it is static level geometry. A trigger collider reports overlaps instead of pushing back.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    /// Level geometry the navigation bake may walk on.
    bool walkable = false;
    /// Offset of the shape from the object's origin, in the object's own axes.
    glm::vec3 center{0.0f};

    /// Fields every collider type shares; called from each type's Describe.
    template <class B>
    static void DescribeBase(B& b) {
        b.Field("isTrigger", &Collider::isTrigger)
            .Field("walkable", &Collider::walkable)
            .Field("center", &Collider::center);
    }

    /// World-space triangles of the shape (indices into verts, three per triangle), appended.
    void AppendWorldTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const;

    /// The rigid body this collider moves with, or null when it is static.
    RigidBody* attachedRigidBody() const { return body_; }
    /// True while the collider takes part in the simulation.
    bool inWorld() const { return inWorld_; }
    /// Rebuilds the shape after its size, trigger flag or scale changed.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    /// Shapes Bullet can only use as level geometry stay their own object, even under a body.
    virtual bool staticOnly() const { return false; }
    /// The shape in the object's own axes, scaled by `scale`, without the center offset.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    /// Triangles of the shape in the object's own (unscaled) space, center offset included; indices
    /// point into `verts` as it grows.
    virtual void AppendLocalTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const = 0;

private:
    friend class PhysicsWorld;

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own Bullet object when not part of a body's shape
    RigidBody* body_ = nullptr;
    int childIndex_ = -1;  // index in the body's shape list
    uint32_t id_ = 0;
    glm::vec3 builtScale_{1.0f};
    bool inWorld_ = false;
    bool pending_ = false;
};

}  // namespace engine
