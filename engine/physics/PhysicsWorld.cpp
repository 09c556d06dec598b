#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using namespace physics_detail;

namespace {

uint64_t PairKey(uint32_t idA, uint32_t idB) {
    const uint64_t lo = std::min(idA, idB), hi = std::max(idA, idB);
    return (hi << 32) | lo;
}

bool IsDynamic(const RigidBody* body) {
    return body && !body->isKinematic;
}

// A ray skips triggers unless asked, and remembers which part of a compound it hit.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), includeTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return includeTriggers || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    bool includeTriggers;
    int child = -1;
};

// The scene object whose colliders make up a Bullet object: the collider's, or the body's.
const SceneObject* OwnerObject(const btCollisionObject* object) {
    switch (static_cast<Owner>(object->getUserIndex())) {
        case Owner::Collider:
            return &static_cast<const Collider*>(object->getUserPointer())->object();
        case Owner::Body:
            return &static_cast<const RigidBody*>(object->getUserPointer())->object();
        default:
            return nullptr;
    }
}

bool IsWithin(const SceneObject* object, const SceneObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

// A sweep meets solid level geometry and bodies only, never what it is told to pass through, and only
// surfaces it moves into: one it starts against and leaves or slides along does not stop it.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const SceneObject* ignore)
        : ClosestConvexResultCallback(from, to), ignore(ignore), motion((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getCollisionFlags() &
            (btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_CHARACTER_OBJECT))
            return false;
        return !ignore || !IsWithin(OwnerObject(object), ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(motion) > -1e-3f) return m_closestHitFraction;
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const SceneObject* ignore;
    btVector3 motion;
    int child = -1;
};

// Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, megabytes written
// through when the world is made; a town's moving bodies use a small part of that, and should they
// ever need more, Bullet takes the rest from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

SceneObject& RaycastHit::object() const {
    return collider->object();
}
SceneObject& Collision::object() const {
    return collider->object();
}

PhysicsWorld::PhysicsWorld(World& world) : world_(&world), bt_(std::make_unique<Bullet>()) {
    static_cast<void>(BulletMemory::Installed());  // links the pool in; it is set up before main
    pairs_.reserve(64);
    events_.reserve(64);
    bt_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Level geometry does not move unless the game moves it; those moves update their bounds themselves.
    bt_->world.setForceUpdateAllAabbs(false);
    stepLength_ = world.time().fixedDeltaTime;
}

PhysicsWorld::~PhysicsWorld() {
    // Components own their Bullet objects; let go of them before the Bullet world goes.
    for (const Tracked& o : ownObjects_) {
        o.transform->Unwatch();
        bt_->world.removeCollisionObject(o.collider->object_.get());
        o.collider->inWorld_ = false;
        o.collider->body_ = nullptr;
    }
    for (RigidBody* b : bodies_) {
        bt_->world.removeRigidBody(b->body_.get());
        b->inWorld_ = false;
        for (Collider* c : b->colliders_) {
            c->inWorld_ = false;
            c->body_ = nullptr;
        }
        b->colliders_.clear();
    }
    for (Collider* c : pendingColliders_) c->pending_ = false;
    for (RigidBody* b : pendingBodies_) b->pending_ = false;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return bt_->world;
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(bt_->world.getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    bt_->world.setGravity(ToBt(g));
    for (RigidBody* b : bodies_) b->ApplySettings(stepLength_);
}

// ---- membership ----

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.inWorld_ || collider.pending_) return;
    if (collider.id_ == 0) collider.id_ = nextId_++;
    collider.pending_ = true;
    pendingColliders_.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool deliver) {
    if (collider.pending_) {
        collider.pending_ = false;
        std::erase(pendingColliders_, &collider);
    }
    if (!collider.inWorld_) return;
    DropPairsOf(collider, deliver && !world_->unloading());
    Detach(collider);
}

void PhysicsWorld::AddBody(RigidBody& body) {
    if (body.inWorld_ || body.pending_) return;
    body.pending_ = true;
    pendingBodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(RigidBody& body, bool deliver) {
    if (body.pending_) {
        body.pending_ = false;
        std::erase(pendingBodies_, &body);
    }
    if (!body.inWorld_) return;
    deliver = deliver && !world_->unloading();
    // Its colliders leave with it; those still enabled come back as static geometry or join another body.
    std::vector<Collider*> members = body.colliders_;
    for (const Tracked& o : ownObjects_) {
        if (o.collider->body_ == &body) members.push_back(o.collider);
    }
    for (Collider* c : members) DropPairsOf(*c, deliver);
    body.inWorld_ = false;
    for (Collider* c : members) {
        Detach(*c);
        if (c->isActiveAndEnabled()) AddCollider(*c);
    }
    RemoveBodyFromBullet(body);
    body.compound_.reset();
    std::erase(bodies_, &body);
}

void PhysicsWorld::Sync() {
    AttachPending();
    PushPlacements(false);
}

void PhysicsWorld::AttachPending() {
    if (pendingBodies_.empty() && pendingColliders_.empty()) return;
    std::vector<RigidBody*> rebuilt;
    if (!pendingBodies_.empty()) {
        rebuilt.swap(pendingBodies_);
        for (RigidBody* b : rebuilt) {
            b->pending_ = false;
            b->inWorld_ = true;
            bodies_.push_back(b);
            // Colliders already in the world below it now belong to it.
            for (Collider* c : b->object().GetComponentsInChildren<Collider>()) {
                if (c->inWorld_ && c->body_ != b && c->object().GetComponentInParent<RigidBody>() == b) {
                    DropPairsOf(*c, !world_->unloading());
                    Detach(*c);
                    AddCollider(*c);
                }
            }
        }
    }
    if (!pendingColliders_.empty()) {
        std::vector<Collider*> colliders;
        colliders.swap(pendingColliders_);
        for (Collider* c : colliders) {
            c->pending_ = false;
            Attach(*c);
            if (c->inWorld_ && c->body_ && !c->object_ &&
                std::find(rebuilt.begin(), rebuilt.end(), c->body_) == rebuilt.end()) {
                rebuilt.push_back(c->body_);
            }
        }
    }
    for (RigidBody* b : rebuilt) {
        if (b->inWorld_) RebuildBody(*b);
    }
}

void PhysicsWorld::Attach(Collider& c) {
    const glm::vec3 scale = glm::abs(c.transform().lossyScale());
    c.shape_ = c.CreateShape(scale);
    c.builtScale_ = scale;
    if (!c.shape_) {
        Log::Warning("Collider on " + c.object().Path() + " has no shape to simulate");
        return;
    }
    RigidBody* body = c.object().GetComponentInParent<RigidBody>();
    if (body && !body->inWorld_) body = nullptr;
    c.body_ = body;
    c.inWorld_ = true;
    ++colliderCount_;
    ++layoutVersion_;
    if (body && !c.isTrigger && !c.staticOnly()) {
        c.childIndex_ = static_cast<int>(body->colliders_.size());
        body->colliders_.push_back(&c);
        return;
    }
    // Its own Bullet object: level geometry, or a trigger / mesh that follows its body.
    c.childIndex_ = -1;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    object->setUserPointer(&c);
    object->setUserIndex(static_cast<int>(Owner::Collider));
    int flags = object->getCollisionFlags();
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    Transform& t = c.transform();
    const btTransform x = ToBt(t.TransformPoint(c.center), t.rotation());
    object->setWorldTransform(x);
    object->setInterpolationWorldTransform(x);
    if (body) {
        // A trigger riding on a body never touches that body's own shape.
        object->setIgnoreCollisionCheck(&body->bt(), true);
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Level geometry rests; a trigger stays awake, or a body asleep inside it when it is switched on
        // (a zone opening where a cart stands) would never be seen.
        object->setActivationState(c.isTrigger ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
    c.object_ = std::move(object);
    const int group = body ? kBodyGroup : (c.isTrigger ? kStaticTriggerGroup : kStaticGroup);
    const int mask = body ? kEverything : kBodyGroup;
    bt_->world.addCollisionObject(c.object_.get(), group, mask);
    t.Watch();
    ownObjects_.push_back({&c, &t, t.version()});
    byTransformStale_ = true;
}

void PhysicsWorld::Detach(Collider& c) {
    if (!c.inWorld_) return;
    c.inWorld_ = false;
    --colliderCount_;
    ++layoutVersion_;
    RigidBody* body = c.body_;
    c.body_ = nullptr;
    if (c.object_) {
        bt_->world.removeCollisionObject(c.object_.get());
        std::erase_if(ownObjects_, [&](const Tracked& o) {
            if (o.collider != &c) return false;
            o.transform->Unwatch();
            return true;
        });
        byTransformStale_ = true;
        c.object_.reset();
    } else if (body) {
        std::erase(body->colliders_, &c);
        for (size_t i = 0; i < body->colliders_.size(); ++i)
            body->colliders_[i]->childIndex_ = static_cast<int>(i);
        // The body's shape points at this collider's shape: rebuild it before the shape goes.
        if (body->inWorld_) RebuildBody(*body);
    }
    c.childIndex_ = -1;
    c.shape_.reset();
}

void PhysicsWorld::RebuildBody(RigidBody& b) {
    RemoveBodyFromBullet(b);
    btRigidBody& rb = b.bt();
    const Transform& bodyT = b.transform();
    const glm::vec3 bodyPos = bodyT.position();
    const glm::quat bodyRot = bodyT.rotation();
    const glm::quat inv = glm::inverse(bodyRot);

    auto localPlacement = [&](const Collider& c) {
        const Transform& t = c.transform();
        return ToBt(inv * (t.TransformPoint(c.center) - bodyPos), inv * t.rotation());
    };
    btCollisionShape* shape = nullptr;
    b.compound_.reset();
    if (b.colliders_.size() == 1 && &b.colliders_[0]->object() == &b.object() &&
        b.colliders_[0]->center == glm::vec3(0.0f)) {
        shape = b.colliders_[0]->shape_.get();  // the common case: one shape at the body's origin
    } else if (b.colliders_.empty()) {
        b.compound_ = std::make_unique<btEmptyShape>();
        shape = b.compound_.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders_.size()));
        for (Collider* c : b.colliders_) compound->addChildShape(localPlacement(*c), c->shape_.get());
        shape = compound.get();
        b.compound_ = std::move(compound);
    }
    rb.setCollisionShape(shape);
    rb.setUserPointer(&b);
    rb.setUserIndex(static_cast<int>(Owner::Body));
    const btTransform x = ToBt(bodyPos, bodyRot);
    rb.setWorldTransform(x);
    rb.setInterpolationWorldTransform(x);
    b.syncedVersion_ = bodyT.version();
    b.ApplySettings(stepLength_);
    AddBodyToBullet(b);
}

void PhysicsWorld::AddBodyToBullet(RigidBody& b) {
    if (b.bt().getBroadphaseHandle()) return;
    ++layoutVersion_;
    // A kinematic body against level geometry: nothing to push and nothing to tell, so no pair at all.
    bt_->world.addRigidBody(&b.bt(), kBodyGroup,
                            b.isKinematic ? kBodyGroup | kStaticTriggerGroup : kEverything);
    // Adding resets gravity and activation; the body's own settings win.
    b.ApplySettings(stepLength_);
}

void PhysicsWorld::RemoveBodyFromBullet(RigidBody& b) {
    if (!b.bt().getBroadphaseHandle()) return;
    bt_->world.removeRigidBody(&b.bt());
    ++layoutVersion_;
}

// ---- stepping ----

void PhysicsWorld::OnPhysicsStep(World& world) {
    Step(world.time().fixedDeltaTime);
}

void PhysicsWorld::PushPlacements(bool applyMoves) {
    for (RigidBody* b : bodies_) {
        btRigidBody& rb = b->bt();
        const Transform& t = b->transform();
        if (t.version() != b->syncedVersion_) {
            // Placed by the game: a teleport, without the velocity a sweep would give.
            const btTransform x = ToBt(t.position(), t.rotation());
            rb.setWorldTransform(x);
            rb.setInterpolationWorldTransform(x);
            if (!b->isKinematic) rb.activate(true);
            bt_->world.updateSingleAabb(&rb);
            b->syncedVersion_ = t.version();
            ++layoutVersion_;
        }
        if (applyMoves && (b->movePosition_ || b->moveRotation_)) {
            btTransform x = rb.getWorldTransform();
            if (b->movePosition_) x.setOrigin(ToBt(*b->movePosition_));
            if (b->moveRotation_) x.setRotation(ToBt(*b->moveRotation_));
            if (!(x == rb.getWorldTransform())) ++layoutVersion_;
            rb.setWorldTransform(x);
            // A kinematic body keeps its last placement as the start of the sweep, so it gets the
            // velocity that carries it there; a dynamic one is simply placed.
            if (!b->isKinematic) {
                rb.setInterpolationWorldTransform(x);
                rb.activate(true);
            }
            b->movePosition_.reset();
            b->moveRotation_.reset();
            b->moved_ = true;
        }
    }
    // Most of these are level geometry that never moves: only those whose transforms moved are looked at.
    world_->TakeMovedTransforms(moved_);
    if (moved_.empty()) return;
    auto transformOf = [this](uint32_t i) { return ownObjects_[i].transform; };
    if (byTransformStale_) {
        byTransform_.resize(ownObjects_.size());
        for (uint32_t i = 0; i < byTransform_.size(); ++i) byTransform_[i] = i;
        std::sort(byTransform_.begin(), byTransform_.end(),
                  [&](uint32_t a, uint32_t b) { return std::less<>()(transformOf(a), transformOf(b)); });
        byTransformStale_ = false;
    }
    visit_.clear();
    for (Transform* m : moved_) {
        auto it =
            std::lower_bound(byTransform_.begin(), byTransform_.end(), m,
                             [&](uint32_t i, Transform* t) { return std::less<>()(transformOf(i), t); });
        for (; it != byTransform_.end() && transformOf(*it) == m; ++it) visit_.push_back(*it);
    }
    // In the order they were added, as a pass over all of them would take them.
    std::sort(visit_.begin(), visit_.end());
    visit_.erase(std::unique(visit_.begin(), visit_.end()), visit_.end());
    rescaled_.clear();
    for (uint32_t i : visit_) {
        Tracked& o = ownObjects_[i];
        const Transform& t = *o.transform;
        if (t.version() == o.version) continue;
        o.version = t.version();
        Collider* c = o.collider;
        if (glm::abs(t.lossyScale()) != c->builtScale_) {
            rescaled_.push_back(c);
            continue;
        }
        const btTransform x = ToBt(t.TransformPoint(c->center), t.rotation());
        c->object_->setWorldTransform(x);
        c->object_->setInterpolationWorldTransform(x);
        ++layoutVersion_;
        // Geometry the game moves stays awake, so bodies asleep against it still see it leave.
        if (c->object_->getActivationState() == ISLAND_SLEEPING) c->object_->forceActivationState(ACTIVE_TAG);
        bt_->world.updateSingleAabb(c->object_.get());
    }
    // Refreshing may add and remove colliders: from a copy the pass does not own.
    if (rescaled_.empty()) return;
    std::vector<Collider*> rescaled;
    rescaled.swap(rescaled_);
    for (Collider* c : rescaled) c->Refresh();
}

void PhysicsWorld::PullPlacements() {
    for (RigidBody* b : bodies_) {
        btRigidBody& rb = b->bt();
        const bool moved = b->moved_;
        b->moved_ = false;
        if (b->isKinematic ? !moved : !rb.isActive()) continue;
        const btTransform& x = rb.getWorldTransform();
        Transform& t = b->transform();
        t.SetPositionAndRotation(ToGlm(x.getOrigin()), ToGlm(x.getRotation()));
        b->syncedVersion_ = t.version();
        if (!b->isKinematic) ++layoutVersion_;  // a kinematic one was counted as it was moved
    }
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    if (dt != stepLength_) {
        stepLength_ = dt;
        for (RigidBody* b : bodies_) b->ApplySettings(dt);  // drag is tuned per step length
    }
    AttachPending();
    PushPlacements(true);
    for (RigidBody* b : bodies_) b->preStepVelocity_ = ToGlm(b->bt().getLinearVelocity());
    bt_->world.stepSimulation(dt, 0);
    PullPlacements();
    CollectContacts();
    Dispatch();
}

// ---- contacts ----

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    switch (static_cast<Owner>(object->getUserIndex())) {
        case Owner::Collider:
            return static_cast<Collider*>(object->getUserPointer());
        case Owner::Body: {
            const auto* body = static_cast<const RigidBody*>(object->getUserPointer());
            if (body->colliders_.empty()) return nullptr;
            if (body->colliders_.size() == 1) return body->colliders_[0];
            if (childIndex < 0 || static_cast<size_t>(childIndex) >= body->colliders_.size())
                return body->colliders_[0];
            return body->colliders_[static_cast<size_t>(childIndex)];
        }
        default:
            return nullptr;
    }
}

void PhysicsWorld::CollectContacts() {
    for (Pair& pair : pairs_) pair.seen = false;
    btCollisionDispatcher& dispatcher = bt_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* a = ColliderOf(m->getBody0(), first.m_index0);
        Collider* b = ColliderOf(m->getBody1(), first.m_index1);
        if (!a || !b || a == b || (a->body_ && a->body_ == b->body_)) continue;  // parts of one body
        const bool trigger = a->isTrigger || b->isTrigger;
        if (trigger) {
            // Triggers have no push-back, so the points are exact: overlap means they interpenetrate.
            bool overlap = false;
            for (int p = 0; p < points && !overlap; ++p)
                overlap = m->getContactPoint(p).getDistance() <= 0.0f;
            if (!overlap || (!a->body_ && !b->body_)) continue;
        } else if (!IsDynamic(a->body_) && !IsDynamic(b->body_)) {
            continue;  // kinematic against static or kinematic: nothing is pushed, nothing to report
        }
        const uint64_t key = PairKey(a->id_, b->id_);
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                   [](const Pair& p, uint64_t k) { return p.key < k; });
        if (it == pairs_.end() || it->key != key) {
            pairs_.insert(it, Pair{key, a, b, trigger, true, false, kNeverAsked});
            QueuePairEvent(trigger ? EventKind::Enter : EventKind::Begin, *a, *b, m);
        } else if (!it->seen) {
            it->seen = true;
            // Every step an overlap lasts: only worth an event when somebody listens. Who listens
            // changes only as components come and go.
            if (it->trigger) {
                const uint64_t changes = world_->componentChanges();
                if (it->heardAt != changes) {
                    it->hearsStay = HearsStay(*it->a) || HearsStay(*it->b);
                    it->heardAt = changes;
                }
                if (it->hearsStay) QueuePairEvent(EventKind::Stay, *it->a, *it->b, nullptr);
            }
        }
    }
    for (const Pair& pair : pairs_) {
        if (!pair.seen)
            QueuePairEvent(pair.trigger ? EventKind::Exit : EventKind::End, *pair.a, *pair.b, nullptr);
    }
    std::erase_if(pairs_, [](const Pair& p) { return !p.seen; });
}

bool PhysicsWorld::HearsStay(const Collider& collider) {
    auto hears = [](const SceneObject& o) {
        for (size_t i = 0; i < o.componentCount(); ++i) {
            if (Has(o.component(i)->ticks(), Tick::TriggerStay)) return true;
        }
        return false;
    };
    if (hears(collider.object())) return true;
    return collider.body_ && &collider.body_->object() != &collider.object() &&
           hears(collider.body_->object());
}

void PhysicsWorld::DropPairsOf(const Collider& collider, bool deliver) {
    auto involved = [&](const Pair& p) { return p.a == &collider || p.b == &collider; };
    if (std::none_of(pairs_.begin(), pairs_.end(), involved)) return;
    if (deliver) {
        for (const Pair& pair : pairs_) {
            if (involved(pair))
                QueuePairEvent(pair.trigger ? EventKind::Exit : EventKind::End, *pair.a, *pair.b, nullptr);
        }
    }
    std::erase_if(pairs_, involved);
    if (deliver) Dispatch();
}

void PhysicsWorld::QueuePairEvent(EventKind kind, Collider& a, Collider& b, const void* manifold) {
    Event e{kind, &a, &b, a.liveness(), b.liveness(), {}, {}};
    if (kind == EventKind::Begin || kind == EventKind::End) {
        auto velocityOf = [&](const Collider& c) {
            if (!c.body_) return glm::vec3(0.0f);
            return kind == EventKind::Begin ? c.body_->preStepVelocity_
                                            : ToGlm(c.body_->bt().getLinearVelocity());
        };
        const glm::vec3 va = velocityOf(a), vb = velocityOf(b);
        e.toA = Collision{&b, b.body_, va - vb, {}};
        e.toB = Collision{&a, a.body_, vb - va, {}};
        if (const auto* m = static_cast<const btPersistentManifold*>(manifold)) {
            // Bullet's normal points from body 1 towards body 0; `a` came from body 0.
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                const glm::vec3 n = ToGlm(pt.m_normalWorldOnB);
                e.toA.contacts.push_back({ToGlm(pt.getPositionWorldOnA()), n, pt.getDistance()});
                e.toB.contacts.push_back({ToGlm(pt.getPositionWorldOnB()), -n, pt.getDistance()});
            }
        }
    }
    events_.push_back(std::move(e));
}

void PhysicsWorld::Dispatch() {
    if (dispatching_) return;  // the running dispatch picks up what was queued
    dispatching_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];  // callbacks may queue more and move the vector
        Deliver(e);
    }
    events_.clear();
    dispatching_ = false;
}

void PhysicsWorld::Deliver(const Event& e) {
    if (e.aliveA.expired() || e.aliveB.expired()) return;
    const bool ending = e.kind == EventKind::Exit || e.kind == EventKind::End;
    // A callback earlier in this dispatch may have taken one of the two out of the world.
    if (!ending && (!e.a->inWorld_ || !e.b->inWorld_)) return;
    DeliverToSide(*e.a, *e.b, e.kind, &e.toA, e.aliveA, e.aliveB);
    if (e.aliveA.expired() || e.aliveB.expired()) return;
    if (!ending && (!e.a->inWorld_ || !e.b->inWorld_)) return;
    DeliverToSide(*e.b, *e.a, e.kind, &e.toB, e.aliveB, e.aliveA);
}

void PhysicsWorld::DeliverToSide(Collider& self, Collider& other, EventKind kind, const Collision* collision,
                                 const std::weak_ptr<const char>& aliveSelf,
                                 const std::weak_ptr<const char>& aliveOther) {
    // The collider's object hears it, and so does its body's object when that is another one.
    SceneObject* targets[2] = {&self.object(), nullptr};
    if (self.body_ && &self.body_->object() != &self.object()) targets[1] = &self.body_->object();
    std::weak_ptr<const char> targetAlive[2] = {
        targets[0]->liveness(), targets[1] ? targets[1]->liveness() : std::weak_ptr<const char>{}};
    for (int t = 0; t < 2; ++t) {
        SceneObject* target = targets[t];
        if (!target) continue;
        for (size_t i = 0;; ++i) {
            if (targetAlive[t].expired() || aliveSelf.expired() || aliveOther.expired()) return;
            if (!target->activeInHierarchy() || i >= target->componentCount()) break;
            Component* c = target->component(i);
            if (kind == EventKind::Stay && !Has(c->ticks(), Tick::TriggerStay)) continue;
            world_->Guarded(c, [&] {
                switch (kind) {
                    case EventKind::Enter:
                        c->OnTriggerEnter(other);
                        break;
                    case EventKind::Stay:
                        c->OnTriggerStay(other);
                        break;
                    case EventKind::Exit:
                        c->OnTriggerExit(other);
                        break;
                    case EventKind::Begin:
                        c->OnCollisionBegin(*collision);
                        break;
                    case EventKind::End:
                        c->OnCollisionEnd(*collision);
                        break;
                }
            });
        }
    }
}

// ---- queries ----

namespace {

// A ray's or sweep's closest hit on a collider, at its distance along a cast of `reach` metres.
template <class Callback>
RaycastHit HitOf(Collider& collider, const Callback& callback, float reach) {
    RaycastHit hit;
    hit.collider = &collider;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * reach;
    return hit;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, bool includeTriggers) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    Sync();
    // Bullet needs an end point; far beyond any level stands in for "no limit".
    const float reach = std::min(maxDistance, 1.0e5f);
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback callback(from, to, includeTriggers);
    bt_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    Collider* collider = ColliderOf(callback.m_collisionObject, callback.child);
    if (!collider) return std::nullopt;
    return HitOf(*collider, callback, reach);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   const SceneObject* ignore) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
    Sync();
    const float reach = std::min(maxDistance, 1.0e5f);
    const glm::vec3 dir = direction / length;
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(ToBt(origin));
    to.setOrigin(ToBt(origin + dir * reach));
    btSphereShape sphere(radius);
    SweepCallback callback(from.getOrigin(), to.getOrigin(), ignore);
    ++sphereCasts_;
    bt_->world.convexSweepTest(&sphere, from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    Collider* collider = ColliderOf(callback.m_hitCollisionObject, callback.child);
    if (!collider) return std::nullopt;
    return HitOf(*collider, callback, reach);
}

}  // namespace engine
