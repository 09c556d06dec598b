#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;
struct ComponentType;

/// Declares a component type's scene name, once: registration, scene files and fault lines read it.
/// Put it first in the class body; it leaves the access public.
#define EC_COMPONENT(Type) \
public:                    \
    static constexpr std::string_view kTypeName = #Type;

/// Which repeated hooks a component overrides; the world only calls components that need them: the
/// per-tick hooks, and the trigger stay that comes every step an overlap lasts.
enum class Tick : uint8_t { None = 0, PhysicsStep = 1, Frame = 2, LateFrame = 4, TriggerStay = 8 };
constexpr Tick operator|(Tick a, Tick b) {
    return Tick(uint8_t(a) | uint8_t(b));
}
constexpr bool Has(Tick set, Tick t) {
    return (uint8_t(set) & uint8_t(t)) != 0;
}

/// A unit of behaviour attached to a scene object. The world calls the hooks:
/// OnCreate once when the object is first active in the hierarchy (for a freshly loaded scene all
/// creations run before any start), OnEnable / OnDisable, OnStart once before the first frame,
/// the per-tick hooks, the physics and touch callbacks, and OnDestroy at the end of the frame in which
/// destruction was asked.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    std::string_view typeName() const;
    const ComponentType* type() const { return type_; }
    /// The repeated hooks this component overrides.
    Tick ticks() const { return ticks_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// Runs the sequence at once up to its first wait, then resumes it between frames. It belongs to
    /// this component and ends when the object is deactivated or destroyed. Returns 0 (and logs) when
    /// the object is inactive.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionBegin(const Collision& /*collision*/) {}
    virtual void OnCollisionEnd(const Collision& /*collision*/) {}
    virtual void OnTouchReleased() {}

protected:
    Component() = default;
    /// The frame hook does only what the picture needs (posing a figure, say): while the world's frames
    /// are not drawn it is not called at all. Set before the component is first enabled; once its hooks
    /// are in the world's lists, later calls change nothing.
    void FrameHookOnlyWhenDrawn(bool onlyWhenDrawn) {
        if (tickSlot_[1] < 0) frameOnlyWhenDrawn_ = onlyWhenDrawn;
    }

private:
    friend class SceneObject;
    friend class World;
    friend class SequenceRunner;
    friend class SceneBuilder;
    friend class ComponentRegistry;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    Tick ticks_ = Tick::None;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool destroyQueued_ = false;
    bool frameOnlyWhenDrawn_ = false;
    uint32_t sequenceEpoch_ = 0;
    uint32_t liveSequences_ = 0;
    int32_t tickSlot_[3] = {-1, -1, -1};
};

/// The repeated hooks a component type needs, read from which of them it overrides.
template <class T>
constexpr Tick TicksOf() {
    Tick t = Tick::None;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
        t = t | Tick::PhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) t = t | Tick::Frame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) t = t | Tick::LateFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>)
        t = t | Tick::TriggerStay;
    return t;
}

}  // namespace engine
