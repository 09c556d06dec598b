#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/physics/Collision.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;
class World;

/// The nearest collider a ray meets.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    SceneObject& object() const;
};

/// The rigid-body simulation. Steps once per physics step of the world, with the fixed step length of
/// game time: placements changed by the game go in first, dynamic bodies' placements come back out,
/// then trigger enter / stay / exit and collision begin / end go to the components of both objects.
class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Phase phase() const override { return Phase::Physics; }
    void OnPhysicsStep(World& world) override;

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);

    /// The nearest collider along the ray within maxDistance; triggers only when asked for.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      bool includeTriggers = false);

    /// The nearest solid collider a sphere of `radius` meets moving from `origin` along `direction` within
    /// maxDistance; `distance` is how far its centre got. Triggers, walking characters and the colliders
    /// of `ignore` and its children are passed through (a camera's own target, for one).
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance, const SceneObject* ignore = nullptr);

    /// Brings colliders and bodies added since the last step into the simulation and pushes placements
    /// the game changed. Steps and raycasts do this themselves.
    void Sync();
    /// One step of `dt` seconds with its callbacks (what OnPhysicsStep does with the fixed step).
    void Step(float dt);

    btDiscreteDynamicsWorld& bullet();
    size_t colliderCount() const { return colliderCount_; }
    /// Changes whenever a collider or body comes into the simulation, leaves it or is placed elsewhere
    /// (by the game, or by a step for a body awake), as of the last Sync or step: while it stays, a
    /// cast or ray against what SphereCast and Raycast see gives the same answer as before.
    uint64_t layoutVersion() const { return layoutVersion_; }
    /// Sphere casts swept through the world so far (benchmarks do as many on the bare libraries).
    uint64_t sphereCasts() const { return sphereCasts_; }
    size_t bodyCount() const { return bodies_.size(); }

    // Called by the components as they are enabled and disabled.
    void AddCollider(Collider& collider);
    /// `deliver` false: leave without trigger exits or collision ends (the component is going away).
    void RemoveCollider(Collider& collider, bool deliver = true);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body, bool deliver = true);

private:
    friend class RigidBody;
    friend class Collider;
    struct Bullet;
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        bool seen;
        bool hearsStay = false;          ///< somebody on either side listens for trigger stays ...
        uint64_t heardAt = kNeverAsked;  ///< ... as of this World::componentChanges()
    };
    static constexpr uint64_t kNeverAsked = ~uint64_t{0};
    enum class EventKind : uint8_t { Enter, Stay, Exit, Begin, End };
    struct Event {
        EventKind kind;
        Collider* a;
        Collider* b;
        std::weak_ptr<const char> aliveA, aliveB;
        Collision toA, toB;  // collision payloads for begin / end
    };

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void AttachPending();
    void RebuildBody(RigidBody& body);
    void AddBodyToBullet(RigidBody& body);
    void RemoveBodyFromBullet(RigidBody& body);
    void PushPlacements(bool applyMoves);
    void PullPlacements();
    void CollectContacts();
    void DropPairsOf(const Collider& collider, bool deliver);
    void QueuePairEvent(EventKind kind, Collider& a, Collider& b, const void* manifold);
    void Dispatch();
    void Deliver(const Event& e);
    void DeliverToSide(Collider& self, Collider& other, EventKind kind, const Collision* collision,
                       const std::weak_ptr<const char>& aliveSelf,
                       const std::weak_ptr<const char>& aliveOther);
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    static bool HearsStay(const Collider& collider);

    World* world_;
    std::unique_ptr<Bullet> bt_;
    std::vector<RigidBody*> bodies_;
    struct Tracked {
        Collider* collider;
        Transform* transform;  // watched while tracked
        uint64_t version;      // of the placement last given to Bullet
    };
    std::vector<Tracked> ownObjects_;  // colliders with their own Bullet object
    std::vector<Transform*> moved_;    // their transforms that moved, taken from the world each step
    // ownObjects_ by transform, remade after a collider comes or goes: a step looks up the few that moved
    // instead of passing over the whole level. `visit_` holds those of one step, in ownObjects_ order.
    std::vector<uint32_t> byTransform_;
    bool byTransformStale_ = true;
    std::vector<uint32_t> visit_;
    std::vector<Collider*> rescaled_;
    std::vector<Collider*> pendingColliders_;
    std::vector<RigidBody*> pendingBodies_;
    std::vector<Pair> pairs_;  // by key: a step's enters and exits go out in one order, and no node is
                               // allocated as contacts come and go
    std::vector<Event> events_;
    size_t colliderCount_ = 0;
    uint64_t layoutVersion_ = 0;
    uint64_t sphereCasts_ = 0;
    uint32_t nextId_ = 1;
    bool dispatching_ = false;
    float stepLength_ = 0.02f;
};

}  // namespace engine
