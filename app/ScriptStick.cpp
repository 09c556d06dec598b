#include "app/ScriptStick.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/kit/joystick/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

// A finger of its own, so taps on buttons can come while the stick is held.
constexpr int kStickPointer = 7;

}  // namespace

engine::Result<StickHold> StickStep(engine::World& world, float x, float y, bool hold, StickState& state) {
    engine::Input* input = world.Get<engine::Input>();
    bool& down = state.down;
    if (!hold) {
        if (down && input) input->QueuePointer(engine::PointerEvent::Type::Up, kStickPointer, {0, 0});
        down = false;
        return StickHold::Held;
    }
    if (!state.found || state.foundAtHierarchy != world.hierarchyChanges() ||
        state.foundAtComponents != world.componentChanges()) {
        // Found again only when the scene changed: a held stick costs no walk of the scene a frame.
        state.sticks = world.FindComponents<engine::Joystick>(true);
        state.foundAtHierarchy = world.hierarchyChanges();
        state.foundAtComponents = world.componentChanges();
        state.found = true;
    }
    engine::Joystick* stick = nullptr;
    for (engine::Joystick* j : state.sticks) {
        if (j->isActiveAndEnabled()) stick = j;
    }
    if (!stick && down) {
        // Walked into something that hid the controls: the finger comes off.
        (void)StickStep(world, 0, 0, false, state);
        return StickHold::Gone;
    }
    if (!stick || !input) return engine::Fail("no joystick is shown");
    engine::RectTransform* base =
        stick->background ? stick->background.get() : stick->object().GetComponent<engine::RectTransform>();
    if (!base) return engine::Fail("the joystick has no base rectangle");
    const engine::Rect r = base->ScreenRect();
    const float radius = std::min(r.size().x, r.size().y) * 0.5f;
    const glm::vec2 centre = r.center();
    if (!down) {
        input->QueuePointer(engine::PointerEvent::Type::Down, kStickPointer, centre);
        down = true;
    }
    input->QueuePointer(engine::PointerEvent::Type::Move, kStickPointer, centre + glm::vec2(x, y) * radius);
    return StickHold::Held;
}

}  // namespace app
