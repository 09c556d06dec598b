#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameTime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Subsystem.h"

namespace engine {

class ComponentRegistry;
class SceneManager;

namespace detail {
/// A small number per subsystem type, handed out on first use: World::Get is an index, not a hash.
size_t NextSubsystemSlot();
template <class T>
size_t SubsystemSlot() {
    static const size_t slot = NextSubsystemSlot();
    return slot;
}
}  // namespace detail

/// Size of the screen the game draws to, in pixels. Set by the window, or by a setting when headless.
struct Screen {
    int width = 1280;
    int height = 720;
};

/// The running game: the current scene's objects, the objects kept across loads, game time, the
/// deferred sequences, the engine subsystems and the frame loop.
///
/// Frame order: pending starts, input (subsystems), physics steps as scaled time owes (components'
/// physics hooks, then the subsystems' step), frame hooks (then those only the picture needs, while the
/// frames are drawn), sequences, late hooks, render, then destructions and pending scene loads.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    SequenceRunner& sequences() { return sequences_; }
    ComponentRegistry& registry() { return *registry_; }
    SceneManager& scenes() { return *scenes_; }

    /// A new active object under `parent` (null: a root of the current scene). Hooks of components
    /// added later run as they are added.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Destroys the object with its subtree at the end of the current frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    /// The root object survives scene loads from now on.
    void KeepAcrossLoads(SceneObject& object);
    bool IsKeptAcrossLoads(const SceneObject& object) const;

    size_t rootCount() const;
    SceneObject* root(size_t index) const;
    /// Every root: the scene's first, then those kept across loads.
    std::vector<SceneObject*> Roots() const;
    /// Calls `f(SceneObject&)` on every root in that order, without making a list of them; `f` returns
    /// true to stop there. Returns whether it was stopped.
    template <class F>
    bool ForEachRoot(F&& f) const;
    /// Object by path of names from a root, e.g. "Canvas/HUD/Cash"; a leading '/' is allowed.
    SceneObject* Find(std::string_view path) const;
    /// First active object with the tag.
    SceneObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;

    /// One frame of `realDelta` seconds.
    void Frame(float realDelta);
    uint64_t frame() const { return time_.frameCount; }
    /// True while Frame() runs; work asked for between frames counts as asked in the next one.
    bool inFrame() const { return inFrame_; }
    /// Whether the frames are drawn: true unless a headless run says no. While nothing is drawn, work
    /// that only the picture needs (the poses of figures, for one) is left until something is.
    bool drawn() const { return drawn_; }
    void SetDrawn(bool drawn) { drawn_ = drawn; }
    /// Destroys every object of the current scene now (those kept across loads stay).
    void ClearScene();
    /// True while a scene is being cleared or the world torn down: objects go without their usual
    /// goodbyes (no trigger exits, for instance).
    bool unloading() const { return unloading_; }
    /// Runs creation hooks for a freshly built subtree of roots: all creations first, starts later.
    void ActivateNewRoots(const std::vector<SceneObject*>& roots);

    template <class T, class... Args>
    T& AddSubsystem(Args&&... args);
    template <class T>
    T* Get() const;
    const std::vector<Subsystem*>& subsystems() const { return ordered_; }
    /// Calls `f` on every subsystem in order. One added meanwhile (a camera's first enable inside a button
    /// handler) does not disturb the walk: it comes last this time and in its place from the next walk.
    template <class F>
    void ForEachSubsystem(F&& f) {
        ++walkingSubsystems_;
        for (size_t i = 0; i < ordered_.size(); ++i) f(*ordered_[i]);
        if (--walkingSubsystems_ == 0 && orderDirty_) SortSubsystems();
    }
    /// The same walk over those that override `hook` (a SubsystemHook): the frame's own walks skip the
    /// empty defaults of the rest.
    template <class F>
    void ForEachSubsystemWith(SubsystemHook hook, F&& f) {
        ++walkingSubsystems_;
        const std::vector<Subsystem*>& list = hooked_[HookIndex(hook)];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]) f(*list[i]);
        }
        if (--walkingSubsystems_ == 0 && orderDirty_) SortSubsystems();
    }

    /// Logs a configuration fault met in a hook of `component`: one line naming object, component, field.
    void ReportFault(const Component* component, const std::exception& error);
    /// Calls a hook with the configuration-fault guard.
    template <class F>
    void Guarded(const Component* component, F&& call);

    // Lifecycle plumbing used by SceneObject and Component.
    void OnObjectActivated(SceneObject& object);
    void OnObjectDeactivated(SceneObject& object);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);
    /// Moves every root of a staging holder into the current scene (scene loads, prefab instances).
    std::vector<SceneObject*> AdoptRoots(SceneObject& holder, SceneObject* parent = nullptr);

    /// Counts the moves of objects from one parent to another (kept objects and scene loads too), so a
    /// cache of what lies under what can tell it is still right without walking the tree.
    uint64_t hierarchyChanges() const { return hierarchyChanges_; }
    void NoteHierarchyChange() { ++hierarchyChanges_; }
    /// Counts components added to and taken off objects, so a cache of which component is where can
    /// tell it is still right (with hierarchyChanges) without looking.
    uint64_t componentChanges() const { return componentChanges_; }
    void NoteComponentChange() { ++componentChanges_; }

    /// Hands out the watched transforms (Transform::Watch) that moved since the last call, each once and
    /// brought up to date, in `out` (refilled, keeping its storage). One taker: the physics world.
    void TakeMovedTransforms(std::vector<Transform*>& out);
    // Called by Transform.
    void NoteMoved(Transform& transform) { moved_.push_back(&transform); }
    void ForgetMoved(Transform& transform);

private:
    friend class SceneManager;
    void Enable(Component& c);
    void Disable(Component& c);
    void Register(Component& c);
    void Unregister(Component& c);
    void RunPendingStarts();
    void PhysicsStep();
    void RunTick(int slot);
    /// The list a component's hook of `slot` is in.
    std::vector<Component*>& TickList(const Component& c, int slot);
    void ProcessDestroyQueue();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void CallDestroyHooks(SceneObject& object);
    void CompactTicks();
    void SortSubsystems();
    /// Puts a newly added subsystem (or one replacing `old`) into the lists of the hooks it overrides.
    void HookSubsystem(Subsystem* added, Subsystem* old);
    static constexpr size_t HookIndex(SubsystemHook hook) {
        return hook == kInputHook ? 0 : hook == kPhysicsStepHook ? 1 : 2;
    }

    GameTime time_;
    Screen screen_;
    std::vector<Transform*> moved_;  // before the objects: a transform going last takes itself out
    double physicsDebt_ = 0.0;
    uint64_t hierarchyChanges_ = 0;
    uint64_t componentChanges_ = 0;
    bool inFrame_ = false;
    bool unloading_ = false;
    bool drawn_ = true;
    SequenceRunner sequences_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<SceneObject> sceneRoot_;
    std::unique_ptr<SceneObject> keptRoot_;

    // By slot (physics step, frame, late frame), and last the frame hooks run only while drawn.
    std::vector<Component*> ticks_[4];
    bool ticksDirty_ = false;
    struct Pending {
        Component* component;
        std::weak_ptr<const char> alive;
    };
    std::vector<Pending> pendingStarts_;
    std::vector<Pending> startBatch_;  // the starts being run
    bool runningStarts_ = false;
    std::vector<std::pair<Object*, std::weak_ptr<const char>>> destroyQueue_;

    std::vector<std::unique_ptr<Subsystem>> subsystems_;  // by type slot
    std::vector<Subsystem*> ordered_;
    std::vector<Subsystem*> hooked_[3];  // ordered_'s members by the hooks they override (HookIndex)
    int walkingSubsystems_ = 0;
    bool orderDirty_ = false;
};

template <class T, class... Args>
T& World::AddSubsystem(Args&&... args) {
    auto sub = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *sub;
    static_cast<Subsystem&>(ref).hooks_ = SubsystemHooksOf<T>();
    const size_t index = detail::SubsystemSlot<T>();
    if (index >= subsystems_.size()) subsystems_.resize(index + 1);
    auto& slot = subsystems_[index];
    auto old = std::find(ordered_.begin(), ordered_.end(), slot.get());
    if (old != ordered_.end()) {
        *old = sub.get();  // a replacement takes the old one's place
        HookSubsystem(sub.get(), slot.get());
    } else {
        ordered_.push_back(sub.get());
        HookSubsystem(sub.get(), nullptr);
    }
    slot = std::move(sub);
    // Mid-walk the order stays as it is (new ones come last) and is sorted when the walk ends.
    orderDirty_ = true;
    if (walkingSubsystems_ == 0) SortSubsystems();
    return ref;
}

template <class T>
T* World::Get() const {
    const size_t index = detail::SubsystemSlot<T>();
    return index < subsystems_.size() ? static_cast<T*>(subsystems_[index].get()) : nullptr;
}

template <class F>
void World::Guarded(const Component* component, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        ReportFault(component, e);
    }
}

template <class F>
bool World::ForEachRoot(F&& f) const {
    for (const SceneObject* holder : {sceneRoot_.get(), keptRoot_.get()}) {
        // By index: `f` may add roots, which come last.
        for (size_t i = 0; i < holder->children_.size(); ++i) {
            if (f(*holder->children_[i])) return true;
        }
    }
    return false;
}

template <class T>
T* World::FindComponent(bool includeInactive) const {
    T* found = nullptr;
    ForEachRoot(
        [&](SceneObject& r) { return (found = r.GetComponentInChildren<T>(includeInactive)) != nullptr; });
    return found;
}

template <class T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (SceneObject* r : Roots()) {
        auto found = r->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

}  // namespace engine
