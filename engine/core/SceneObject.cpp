/*
 * Keeps a tree of scene nodes in which each node owns its children and components and points back
 * to its parent and world. A node is effectively active only when its own flag and those of its
 * ancestors are set; SetActive and SetParent tell the world only when that effective state
 * changes. Roots hang under parentless holder objects, which parent() and Path leave out. Name
 * lookups return null on a miss, while ChildAt raises a fault.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
    active_ = active;
    // Under an inactive ancestor the effective state stays off whichever way the flag goes, so the
    // flag is stored and no hook runs. The same goes for an object already queued for destruction.
    if (!parentActive || destroyQueued_) return;
    if (active) {
        world_->OnObjectActivated(*this);
    } else {
        world_->OnObjectDeactivated(*this);
    }
}

SceneObject& SceneObject::ChildAt(long long index) const {
    if (index < 0 || static_cast<size_t>(index) >= children_.size()) {
        ThrowIndexFault(("child of " + name_).c_str(), index, children_.size());
    }
    return *children_[static_cast<size_t>(index)];
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

// Consumes the path part by part: "../Menu/Cash" climbs to the parent, then descends twice. Empty
// and "." parts are skipped, an empty path gives this object, and ".." on a root gives null, which
// ends the walk.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part == "..") {
            at = at->parent();
        } else if (!part.empty() && part != ".") {
            at = at->FindChild(part);
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent && newParent->IsDescendantOf(*this)) return;  // would make a cycle
    if (newParent && &newParent->world() != world_) return;
    // Without a parent the object becomes a root of the tree it is in (the scene, or the kept objects).
    SceneObject* holder = parent_;
    while (holder->parent_) holder = holder->parent_;
    SceneObject* target = newParent ? newParent : holder;
    if (target == parent_) return;

    // Active state and world placement depend on the parent chain, so they are read before
    // relinking.
    const bool wasActive = activeInHierarchy();
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    // Ownership moves out before the erase, which would otherwise destroy this object while its
    // own method runs.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = target;
    world_->NoteHierarchyChange();
    target->children_.push_back(std::move(self));

    if (keepWorld) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        const Transform* p = transform_.parent();
        const glm::vec3 parentScale = p ? p->lossyScale() : glm::vec3(1.0f);
        // The floor avoids dividing by a zero parent scale; world scale 6 under parent scale 2
        // gives local 3.
        transform_.SetLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)));
    } else {
        transform_.MarkDirty();
    }

    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) world_->OnObjectDeactivated(*this);
    if (!wasActive && nowActive) world_->OnObjectActivated(*this);
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* p = parent(); p; p = p->parent()) path = p->name_ + "/" + path;
    return path;
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == &other) return true;
    }
    return false;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, Tick ticks) {
    // Owner and ticks are set first, so the world's hook sees a component already tied to its
    // object.
    component->object_ = this;
    component->ticks_ = ticks;
    Component& ref = *component;
    components_.push_back(std::move(component));
    world_->NoteComponentChange();
    world_->OnComponentAdded(ref);
    return ref;
}

}  // namespace engine
