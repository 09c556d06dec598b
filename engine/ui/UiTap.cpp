/*
 * Queues pointer events at a widget's centre so that scripts can work it like a touch. Tap, Press
 * and Release differ only in the event types they hand to Queue. A true result means the events
 * were queued, not that the widget received them: another widget drawn over that point would take
 * them.
 */
#include "engine/ui/UiTap.h"

#include <initializer_list>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

bool Queue(World& world, SceneObject& widget, int pointerId,
           std::initializer_list<PointerEvent::Type> types) {
    Input* input = world.Get<Input>();
    if (!input) {
        Log::Error("Cannot tap '" + widget.Path() + "': the world has no Input");
        return false;
    }
    RectTransform* rt = widget.GetComponent<RectTransform>();
    if (!rt) {
        Log::Error("Cannot tap '" + widget.Path() + "': it has no RectTransform");
        return false;
    }
    // Read once, so a Tap's Down and Up share one point even if the widget moves before they are
    // handled.
    const glm::vec2 at = rt->ScreenRect().center();
    for (PointerEvent::Type t : types) input->QueuePointer(t, pointerId, at);
    return true;
}

}  // namespace

bool Tap(World& world, SceneObject& widget, int pointerId) {
    return Queue(world, widget, pointerId, {PointerEvent::Type::Down, PointerEvent::Type::Up});
}

bool Press(World& world, SceneObject& widget, int pointerId) {
    return Queue(world, widget, pointerId, {PointerEvent::Type::Down});
}

bool Release(World& world, SceneObject& widget, int pointerId) {
    return Queue(world, widget, pointerId, {PointerEvent::Type::Up});
}

}  // namespace engine::ui
