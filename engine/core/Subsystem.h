#pragma once

namespace engine {

class World;

/// An engine service that takes part in the frame loop (physics, pointer routing, rendering, ...).
/// Subsystems run in ascending order(); the hooks have empty defaults.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual int order() const { return 0; }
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
};

}  // namespace engine
