#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class World;

/// When a subsystem takes its turn in each walk of the frame (input, physics step, render, scene
/// changes). The frame's order of services reads top to bottom here; subsystems of one phase keep the
/// order in which they were added.
enum class Phase : uint8_t {
    Script,      ///< a scripted play queues its input before the frame takes it
    Input,       ///< the frame's events are gathered; every consumer of input comes after
    Adverts,     ///< a full-screen advert takes every touch before the widgets see it
    Joystick,    ///< a touch that starts on a stick stays with it
    Widgets,     ///< touches on widgets are consumed, so taps on the scene below skip them
    Taps,        ///< taps on 3D objects, after the widgets
    Physics,     ///< the physics world's step and its trigger and collision callbacks
    Navigation,  ///< agents move after the input consumers and the physics step
    Services,    ///< stores and libraries with no work of their own in the frame
    Render,      ///< draws the finished frame
};

/// An engine service that takes part in the frame loop (physics, pointer routing, rendering, ...).
/// Subsystems run in the order of their phase(); the hooks have empty defaults.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual Phase phase() const { return Phase::Services; }
    /// Input events and button handlers, before the physics steps.
    virtual void OnInput(World& /*world*/) {}
    /// After the components' physics-step hooks of one step.
    virtual void OnPhysicsStep(World& /*world*/) {}
    /// After the late-frame hooks.
    virtual void OnRender(World& /*world*/) {}
    /// A scene was built; its objects are not yet created (no hooks ran).
    virtual void OnSceneBuilt(World& /*world*/) {}
    /// A scene's objects have run their creation hooks; starts follow in the next frame.
    virtual void OnSceneLoaded(World& /*world*/) {}
    /// The current scene is about to be destroyed.
    virtual void OnSceneUnloading(World& /*world*/) {}

private:
    friend class World;
    /// Which of the per-frame hooks (SubsystemHook bits) this one overrides; the world walks only those.
    uint8_t hooks_ = 0xFF;
};

/// The hooks every frame or step calls, as bits: a subsystem is called only for those it overrides.
enum SubsystemHook : uint8_t { kInputHook = 1, kPhysicsStepHook = 2, kRenderHook = 4 };

/// The per-frame hooks a subsystem type overrides, read from its members' types.
template <class T>
constexpr uint8_t SubsystemHooksOf() {
    using Hook = void (Subsystem::*)(World&);
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnInput), Hook>) hooks |= kInputHook;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), Hook>) hooks |= kPhysicsStepHook;
    if constexpr (!std::is_same_v<decltype(&T::OnRender), Hook>) hooks |= kRenderHook;
    return hooks;
}

}  // namespace engine
