#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Button;
class Canvas;
class Selectable;
class SceneObject;

/// Routes this frame's pointer events to the widgets: press on Down, release on Up (to the widget
/// pressed, wherever the pointer is), click when Up lands on the widget it went down on. Events over
/// a widget that takes taps are marked consumed, so taps on 3D objects below skip them.
class UiRouter : public Subsystem {
public:
    Phase phase() const override { return Phase::Widgets; }
    void OnInput(World& world) override;
    void OnSceneUnloading(World& /*world*/) override {
        presses_.clear();
        keyed_.clear();
        keyedWalk_.clear();
    }
    /// Lays out every widget of the new scene, hidden ones too, before any component's hooks run.
    void OnSceneBuilt(World& world) override;

    struct Hit {
        SceneObject* object = nullptr;   ///< the topmost widget under the point that takes taps
        Selectable* receiver = nullptr;  ///< the button or toggle on it or above it, if any
    };
    /// The topmost widget under a screen point, over every active canvas.
    static Hit HitTest(World& world, glm::vec2 point);

    /// The widget pointer `id` went down on and has not released, or null.
    Selectable* Pressed(int id) const;

    /// Buttons held by keys while shown; they add and remove themselves as they are shown and hidden.
    void AddKeyed(Button& button);
    void RemoveKeyed(Button& button);

private:
    struct Press {
        int id = 0;
        Ref<Selectable> target;
        uint32_t epoch = 0;
    };
    /// The hit test on lists the caller keeps, so a press in play takes nothing from the heap.
    static Hit HitTest(World& world, glm::vec2 point, std::vector<Canvas*>& canvases,
                       std::vector<SceneObject*>& objects);
    Hit HitTestKept(World& world, glm::vec2 point) { return HitTest(world, point, canvases_, objects_); }

    std::vector<Press> presses_;
    std::vector<Ref<Button>> keyed_;
    std::vector<Ref<Button>> keyedWalk_;  ///< this frame's keyed buttons: handlers may change keyed_
    std::vector<Canvas*> canvases_;
    std::vector<SceneObject*> objects_;
};

}  // namespace engine
