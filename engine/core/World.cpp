/*
 * Owns two trees of objects, one emptied with the scene and one kept across loads, and drives
 * their components' hooks and the subsystems through each frame. Frame advances the clocks, then
 * runs starts, input, the physics steps that are due, frame ticks, waiting sequences, late ticks
 * and rendering, and only then destruction and scene changes. Hooks may add, disable or destroy
 * things in the middle of a walk. For that reason walks go by index, a component leaving a tick
 * list leaves an empty place until CompactTicks, and Destroy only queues its target. Queued
 * pointers travel with a liveness token that is tested before the pointer is used.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// The first three are both list numbers and indexes into a component's tickSlot_. The fourth is a
// list only: its components store their place under the frame slot.
constexpr int kPhysicsSlot = 0, kFrameSlot = 1, kLateSlot = 2, kDrawnFrameList = 3;
constexpr Tick kSlotTick[3] = {Tick::PhysicsStep, Tick::Frame, Tick::LateFrame};
// Float frame times that should owe a whole number of steps (0.1 s at 0.02 s) must not lose one to rounding.
constexpr double kStepSlack = 1e-6;

}  // namespace

size_t detail::NextSubsystemSlot() {
    // One counter serves the whole process, and being atomic it gives each caller a different
    // number, starting at 0, even across threads.
    static std::atomic<size_t> next{0};
    return next++;
}

World::World()
    : sequences_(*this),
      registry_(std::make_unique<ComponentRegistry>()),
      scenes_(std::make_unique<SceneManager>(*this)),
      sceneRoot_(std::make_unique<SceneObject>(*this, "__scene__")),
      keptRoot_(std::make_unique<SceneObject>(*this, "__kept__")) {}

World::~World() {
    unloading_ = true;
    // Sequences reference their hosts; end them before any component goes.
    for (auto* holder : {sceneRoot_.get(), keptRoot_.get()}) {
        // Hooks run on both trees before either is freed, so OnDestroy can still reach other
        // objects, and the subsystems, which go last.
        for (size_t i = holder->children_.size(); i-- > 0;) CallDestroyHooks(*holder->children_[i]);
    }
    sceneRoot_.reset();
    keptRoot_.reset();
    subsystems_.clear();
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    SceneObject* holder = parent ? parent : sceneRoot_.get();
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    object->parent_ = holder;
    // The holder's list owns the object. The returned reference outlasts growth of that list,
    // because only the owning pointer moves.
    holder->children_.push_back(std::move(object));
    return ref;
}

// Only queues: the object stays usable until ProcessDestroyQueue runs, and a repeated request is
// ignored. The token covers the case where an ancestor's destruction takes the object first.
void World::Destroy(SceneObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueue_.emplace_back(&object, object.liveness());
}

void World::Destroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    NoteComponentChange();  // lookups pass over it from now on
    destroyQueue_.emplace_back(&component, component.liveness());
}

void World::KeepAcrossLoads(SceneObject& object) {
    if (object.parent() != nullptr) {
        Log::Warning("Only root objects are kept across scene loads: " + object.Path());
        return;
    }
    if (object.parent_ == keptRoot_.get()) return;
    auto& siblings = object.parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    NoteHierarchyChange();
    // Ownership moves out before the erase, which then removes an empty pointer; the other way
    // round the erase would free the object.
    keptRoot_->children_.push_back(std::move(*it));
    siblings.erase(it);
    object.parent_ = keptRoot_.get();
}

// Climbs to the hidden holder at the top, so descendants of a kept object count as kept too.
bool World::IsKeptAcrossLoads(const SceneObject& object) const {
    const SceneObject* o = &object;
    while (o->parent_) o = o->parent_;
    return o == keptRoot_.get();
}

// Counts and indexes the scene's own roots only; Roots() also lists the kept ones, after these.
size_t World::rootCount() const {
    return sceneRoot_->children_.size();
}
SceneObject* World::root(size_t index) const {
    return sceneRoot_->child(index);
}

std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> out;
    out.reserve(sceneRoot_->children_.size() + keptRoot_->children_.size());
    for (const auto& c : sceneRoot_->children_) out.push_back(c.get());
    for (const auto& c : keptRoot_->children_) out.push_back(c.get());
    return out;
}

// "/Town/House/Door" looks for a root named Town and hands it "House/Door"; without a slash the
// remainder is empty. A root of the right name that lacks the rest does not end the search, so a
// later namesake can still match.
SceneObject* World::Find(std::string_view path) const {
    if (path.starts_with('/')) path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    SceneObject* found = nullptr;
    ForEachRoot([&](SceneObject& r) {
        if (r.name() == first && !r.destroyQueued_) found = r.Find(rest);
        return found != nullptr;
    });
    return found;
}

namespace {

// Depth first, a parent before its children: the first active object with the tag in scene order.
SceneObject* FindTagged(SceneObject& o, std::string_view tag) {
    // Returning here hides the whole subtree, so testing each object's own flag is enough on the
    // way down.
    if (!o.activeSelf()) return nullptr;
    if (o.CompareTag(tag)) return &o;
    for (size_t i = 0; i < o.childCount(); ++i) {
        if (SceneObject* found = FindTagged(*o.child(i), tag)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEachRoot([&](SceneObject& r) { return (found = FindTagged(r, tag)) != nullptr; });
    return found;
}

void World::ReportFault(const Component* component, const std::exception& error) {
    // The bracket is left open for the messages below to close, so that a field can go inside:
    // path Gate, type Door and field speed read as "Gate (Door.speed)".
    std::string where =
        component ? component->object().Path() + " (" + std::string(component->typeName()) : "";
    if (const auto* fault = dynamic_cast<const ConfigFault*>(&error)) {
        Log::Error("Configuration fault in " + where + "." + fault->field() + "): " + fault->problem());
    } else {
        Log::Error("Error in " + where + "): " + error.what());
    }
}

void World::TakeMovedTransforms(std::vector<Transform*>& out) {
    out.clear();
    // Swapping hands the list over without copying and lets both vectors keep their capacity. The
    // caller receives plain pointers, to be used before any of those objects is destroyed.
    out.swap(moved_);
    for (Transform* t : out) {
        t->movedNoted_ = false;
        // Up to date, or a later move of an ancestor would stop at it, stale, and go unnoted.
        t->version();
    }
}

// Searches the whole list, which is why transforms call it only while their noted flag is set.
void World::ForgetMoved(Transform& transform) {
    std::erase(moved_, &transform);
}

// ---- lifecycle ----

void World::OnObjectActivated(SceneObject& object) {
    // Creation and enabling walk the subtree at once; hooks may change the tree, so re-check as we go.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // Tested again for each component, since the previous one's hook may have deactivated the
        // object.
        if (!object.activeInHierarchy()) return;
        Component& c = *object.components_[i];
        if (c.destroyQueued_) continue;
        if (!c.created_) {
            // Set before the hook, so that a nested activation from inside OnCreate cannot run it
            // twice.
            c.created_ = true;
            Guarded(&c, [&] { c.OnCreate(); });
        }
        if (c.enabled_ && !c.live_ && object.activeInHierarchy()) Enable(c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject& child = *object.children_[i];
        // Children follow once all components of their parent are done. One that is inactive
        // itself is left for its own activation.
        if (child.active_ && !child.destroyQueued_ && object.activeInHierarchy()) OnObjectActivated(child);
    }
}

void World::OnObjectDeactivated(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.live_) Disable(c);
        // Called for disabled components too: a sequence needs only an active object to start, so
        // one that is not live may still host some.
        sequences_.StopAll(c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject& child = *object.children_[i];
        if (child.active_) OnObjectDeactivated(child);
    }
}

void World::OnComponentAdded(Component& c) {
    if (!c.type_) c.type_ = registry_->FindByTypeId(typeid(c));
    if (c.type_) c.type_->StampFields(c);
    // On an inactive object creation waits for OnObjectActivated, which finds created_ still
    // false.
    if (!c.object_->activeInHierarchy() || c.object_->destroyQueued_) return;
    // Objects still being built by the scene loader are created together later.
    if (scenes_->IsBuilding(*c.object_)) return;
    c.created_ = true;
    Guarded(&c, [&] { c.OnCreate(); });
    if (c.enabled_ && !c.live_ && c.object_->activeInHierarchy()) Enable(c);
}

void World::OnComponentEnabledChanged(Component& c) {
    // Before creation the flag alone is enough, as activation reads enabled_ when it gets there.
    if (!c.created_ || !c.object_->activeInHierarchy()) return;
    if (c.enabled_ && !c.live_) Enable(c);
    if (!c.enabled_ && c.live_) Disable(c);
}

void World::Enable(Component& c) {
    c.live_ = true;
    // Live and registered before OnEnable runs, so a hook that disables its own component finds
    // complete state to undo.
    Register(c);
    // A component switched off and on again before its start is still queued and gets no second
    // entry. Once started, later enabling runs OnEnable alone.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back({&c, c.liveness()});
    }
    Guarded(&c, [&] { c.OnEnable(); });
}

void World::Disable(Component& c) {
    c.live_ = false;
    Unregister(c);
    Guarded(&c, [&] { c.OnDisable(); });
}

// The choice between the two frame lists must come out the same in Register and Unregister: were
// frameOnlyWhenDrawn_ to change in between, the stored index would point into the wrong list.
std::vector<Component*>& World::TickList(const Component& c, int slot) {
    return ticks_[slot == kFrameSlot && c.frameOnlyWhenDrawn_ ? kDrawnFrameList : slot];
}

void World::Register(Component& c) {
    for (int s = 0; s < 3; ++s) {
        if (Has(c.ticks_, kSlotTick[s]) && c.tickSlot_[s] < 0) {
            std::vector<Component*>& list = TickList(c, s);
            c.tickSlot_[s] = static_cast<int32_t>(list.size());
            list.push_back(&c);
        }
    }
}

void World::Unregister(Component& c) {
    for (int s = 0; s < 3; ++s) {
        if (c.tickSlot_[s] >= 0) {
            // Emptied, not erased, as RunTick may be walking this list: erasing place 2 during its
            // own turn would pull place 3 into it, and that component would miss its call.
            TickList(c, s)[static_cast<size_t>(c.tickSlot_[s])] = nullptr;
            c.tickSlot_[s] = -1;
            ticksDirty_ = true;
        }
    }
}

void World::ActivateNewRoots(const std::vector<SceneObject*>& roots) {
    // An earlier root's hooks may have deactivated or queued a later one, hence the test at each
    // turn.
    for (SceneObject* r : roots) {
        if (r->activeInHierarchy() && !r->destroyQueued_) OnObjectActivated(*r);
    }
}

void World::RunPendingStarts() {
    if (runningStarts_) return;  // the running walk picks up what a start queues
    runningStarts_ = true;
    // Starts queued by an OnStart are taken in another round of this same call.
    while (!pendingStarts_.empty()) {
        // Two lists swapped back and forth keep what they have grown to: objects shown for the first
        // time cost no allocation once the game has warmed up.
        startBatch_.swap(pendingStarts_);
        for (const Pending& p : startBatch_) {
            if (p.alive.expired()) continue;
            Component& c = *p.component;
            // Lowered before the checks, so that a component found disabled here is queued again
            // by its next Enable.
            c.startQueued_ = false;
            if (c.started_ || !c.live_ || c.destroyQueued_) continue;
            c.started_ = true;
            Guarded(&c, [&] { c.OnStart(); });
        }
        startBatch_.clear();
    }
    runningStarts_ = false;
}

// ---- frame loop ----

void World::Frame(float realDelta) {
    if (!(realDelta >= 0.0f)) realDelta = 0.0f;  // also catches NaN
    const float capped = std::min(realDelta, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    // The cap and the scale shape game time only. With a maximum of 0.1 and a scale of 0.5, a real
    // delta of 0.5 advances game time by 0.05 and unscaled time by the full 0.5.
    time_.deltaTime = capped * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    inFrame_ = true;
    // Set ahead of all hooks, because a sequence started in any of them measures its waits from
    // this time and frame number.
    sequences_.clock() = {time_.time, time_.frameCount};

    RunPendingStarts();
    ForEachSubsystemWith(kInputHook, [this](Subsystem& s) { s.OnInput(*this); });

    if (time_.timeScale > 0.0f && time_.fixedDeltaTime > 0.0f) {
        // Unspent time carries over: a delta of 0.05 with steps of 0.02 runs two steps and leaves
        // 0.01 for the next frame.
        physicsDebt_ += time_.deltaTime;
        while (physicsDebt_ + kStepSlack >= time_.fixedDeltaTime) {
            physicsDebt_ -= time_.fixedDeltaTime;
            PhysicsStep();
        }
        // The slack can let a step run a hair early, leaving a tiny negative debt that is dropped
        // here.
        if (physicsDebt_ < 0.0) physicsDebt_ = 0.0;
    }

    // Components enabled during input or physics get their OnStart before the frame tick, which
    // passes over those not started.
    RunPendingStarts();
    RunTick(kFrameSlot);
    if (drawn_) RunTick(kDrawnFrameList);
    sequences_.ResumeDue();
    RunTick(kLateSlot);
    ForEachSubsystemWith(kRenderHook, [this](Subsystem& s) { s.OnRender(*this); });

    // After rendering, so that objects queued during the frame last through all its walks. No tick
    // walk is under way here, which compacting needs.
    ProcessDestroyQueue();
    CompactTicks();
    inFrame_ = false;
    scenes_->ProcessPending();
}

void World::PhysicsStep() {
    time_.inPhysicsStep = true;
    RunPendingStarts();
    RunTick(kPhysicsSlot);
    ForEachSubsystemWith(kPhysicsStepHook, [this](Subsystem& s) { s.OnPhysicsStep(*this); });
    time_.inPhysicsStep = false;
}

void World::RunTick(int slot) {
    auto& list = ticks_[slot];
    // The size is read at each turn, so a started component that is enabled again during the walk
    // joins its end and is still called in this pass.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        try {
            if (slot == kFrameSlot || slot == kDrawnFrameList) {
                c->OnFrame();
            } else if (slot == kLateSlot) {
                c->OnLateFrame();
            } else {
                c->OnPhysicsStep();
            }
        } catch (const std::exception& e) {
            ReportFault(c, e);
        }
    }
}

void World::CompactTicks() {
    if (!ticksDirty_) return;
    for (int s = 0; s < 4; ++s) {
        auto& list = ticks_[s];
        const int slot = s == kDrawnFrameList ? kFrameSlot : s;
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            // Each survivor's stored place must follow its move: in [A, empty, B], B goes from 2
            // to 1, and a stale index would make Unregister clear the wrong entry.
            list[i]->tickSlot_[slot] = static_cast<int32_t>(out);
            list[out++] = list[i];
        }
        list.resize(out);
    }
    ticksDirty_ = false;
}

// ---- destruction ----

void World::ProcessDestroyQueue() {
    // Destruction hooks may ask for more destruction; those go too, in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Copied out, because hooks may grow the queue and move its storage. A child queued after
        // its parent is found expired and skipped.
        auto [target, alive] = destroyQueue_[i];
        if (alive.expired()) continue;
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            DestroyNow(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            DestroyNow(*component);
        }
    }
    destroyQueue_.clear();
}

void World::CallDestroyHooks(SceneObject& object) {
    if (object.activeInHierarchy()) {
        const bool wasActive = object.active_;
        // Switches off the whole active subtree first, so all its OnDisable calls come before the
        // first OnDestroy. The object's own active flag is put back to what it was.
        OnObjectDeactivated(object);
        object.active_ = wasActive;
    }
    for (auto& c : object.components_) {
        // Sequences go before OnDestroy, as their frames and entries refer to the component.
        sequences_.DropHost(*c);
        if (c->live_) Disable(*c);
        if (c->created_) {
            // Lowered before the call so that OnDestroy runs once, and only for components whose
            // OnCreate was run.
            c->created_ = false;
            Guarded(c.get(), [&] { c->OnDestroy(); });
        }
        // Clears any tick places the component still holds, for instance after a hook enabled it
        // again; the lists must not keep a pointer to freed memory.
        Unregister(*c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) CallDestroyHooks(*object.children_[i]);
}

void World::DestroyNow(SceneObject& object) {
    CallDestroyHooks(object);
    // Hooks can have re-parented it; find its holder now.
    SceneObject* holder = object.parent_;
    auto& siblings = holder->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != siblings.end()) siblings.erase(it);
    NoteComponentChange();  // its components went with it
    CompactTicks();
}

// Follows the same order as for a whole object: sequences, disabling, OnDestroy, tick places, and
// only then the erase that frees it.
void World::DestroyNow(Component& component) {
    sequences_.DropHost(component);
    if (component.live_) Disable(component);
    if (component.created_) {
        component.created_ = false;
        Guarded(&component, [&] { component.OnDestroy(); });
    }
    Unregister(component);
    auto& list = component.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
    NoteComponentChange();
    CompactTicks();
}

void World::ClearScene() {
    // Subsystems hear of the unloading while the scene's objects all still exist and before their
    // destruction hooks run.
    ForEachSubsystem([this](Subsystem& s) { s.OnSceneUnloading(*this); });
    unloading_ = true;
    for (size_t i = sceneRoot_->children_.size(); i-- > 0;) CallDestroyHooks(*sceneRoot_->children_[i]);
    sceneRoot_->children_.clear();
    NoteComponentChange();
    unloading_ = false;
    CompactTicks();
    // Starts of kept objects remain queued; only those whose component went with the scene are
    // dropped.
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                        [](const Pending& p) { return p.alive.expired(); }),
                         pendingStarts_.end());
}

std::vector<SceneObject*> World::AdoptRoots(SceneObject& holder, SceneObject* parent) {
    SceneObject* target = parent ? parent : sceneRoot_.get();
    NoteHierarchyChange();
    std::vector<SceneObject*> adopted;
    for (auto& child : holder.children_) {
        child->parent_ = target;
        // The new parent may place the child elsewhere although its local values stay, so its
        // cached world values have to go.
        child->transform_.MarkDirty();
        adopted.push_back(child.get());
        target->children_.push_back(std::move(child));
    }
    // The pointers were moved out above, so this drops only empty entries. No hooks run during the
    // adoption.
    holder.children_.clear();
    return adopted;
}

void World::SortSubsystems() {
    orderDirty_ = false;
    // The stable sort keeps the order of adding within a phase, and the hook lists filled from it
    // below inherit that order.
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const Subsystem* a, const Subsystem* b) { return a->phase() < b->phase(); });
    for (SubsystemHook hook : {kInputHook, kPhysicsStepHook, kRenderHook}) {
        std::vector<Subsystem*>& list = hooked_[HookIndex(hook)];
        list.clear();
        for (Subsystem* s : ordered_) {
            if (s->hooks_ & hook) list.push_back(s);
        }
    }
}

void World::HookSubsystem(Subsystem* added, Subsystem* old) {
    // Mid-walk the lists keep their order (a newcomer comes last) until the walk ends and sorts them.
    for (SubsystemHook hook : {kInputHook, kPhysicsStepHook, kRenderHook}) {
        std::vector<Subsystem*>& list = hooked_[HookIndex(hook)];
        auto it = old ? std::find(list.begin(), list.end(), old) : list.end();
        // A replacement that does not override this hook leaves an empty place where the old one
        // stood. One that newly overrides it is appended instead.
        Subsystem* entry = (added->hooks_ & hook) ? added : nullptr;
        if (it != list.end()) {
            *it = entry;  // the old one goes now; an empty place is skipped until the lists are sorted
        } else if (entry) {
            list.push_back(entry);
        }
    }
}

}  // namespace engine
