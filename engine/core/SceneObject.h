#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

/// A node of the scene: name, tag, active flag, transform, components and children.
/// Created and destroyed through the World; children are owned by their parent.
class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Runs the creation / enable hooks (activation) or disable hooks (deactivation) of the
    /// subtree at once; deactivation ends the sequences its components host.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// Parent in the scene, or null for a root object.
    SceneObject* parent() const {
        // Root objects hang under one of the world's invisible holders, which have no parent themselves.
        return parent_ && parent_->parent_ ? parent_ : nullptr;
    }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    /// Checked child by index: a missing child is a configuration fault.
    SceneObject& ChildAt(long long index) const;
    /// Direct child by name, or null.
    SceneObject* FindChild(std::string_view name) const;
    /// Descendant by a path of names separated by '/', relative to this object.
    SceneObject* Find(std::string_view path) const;
    /// Moves this object under `parent` (null: to the scene root). keepWorld keeps its world placement.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    /// Path from the scene root, e.g. "Canvas/HUD/Cash".
    std::string Path() const;
    bool IsDescendantOf(const SceneObject& other) const;
    bool destroyed() const { return destroyQueued_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component, Tick ticks);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Calls `f(T&)` on each component GetComponents<T> would list, in order, without making the list.
    template <class T, class F>
    void ForEachComponent(F&& f) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    size_t componentCount() const { return components_.size(); }
    Component* component(size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class SceneBuilder;
    friend class SceneManager;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyQueued_ = false;
    SceneObject* parent_ = nullptr;  // the world's root holder for root objects
    Transform transform_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponent(std::move(component), TicksOf<T>());
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyQueued_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& ch : children_) {
        if (!includeInactive && !ch->active_) continue;
        if (T* found = ch->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent()) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&](T& t) { out.push_back(&t); });
    return out;
}

template <class T, class F>
void SceneObject::ForEachComponent(F&& f) const {
    for (const auto& c : components_) {
        if (c->destroyQueued_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
    }
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    auto own = GetComponents<T>();
    out.insert(out.end(), own.begin(), own.end());
    for (const auto& ch : children_) {
        if (!includeInactive && !ch->active_) continue;
        auto sub = ch->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

}  // namespace engine
