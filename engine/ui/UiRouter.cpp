/*
 * Turns queued pointer events into PointerDown, PointerUp and PointerClick calls on widgets. Each
 * frame OnInput first lets the keyed buttons read the input, then takes the pointer events in
 * order. A Down that lands on an interactable widget leaves a record in presses_ under its pointer
 * id, and the matching Up looks that record up and removes it. Handlers can change the scene, so
 * targets are checked again before they are called.
 */
#include "engine/ui/UiRouter.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetTree.h"

namespace engine {
namespace {

// One enabled Selectable is enough, even when the object's graphics have raycastTarget off.
bool TakesTaps(const SceneObject& o) {
    bool takes = false;
    o.ForEachComponent<Graphic>([&](Graphic& g) { takes = takes || (g.enabled() && g.raycastTarget); });
    o.ForEachComponent<Selectable>([&](Selectable& s) { takes = takes || s.enabled(); });
    return takes;
}

/// A label or icon inside a button passes its taps on to the button.
Selectable* ReceiverOf(SceneObject& o) {
    for (SceneObject* p = &o; p; p = p->parent()) {
        Selectable* first = nullptr;
        p->ForEachComponent<Selectable>([&](Selectable& s) {
            // Being enabled is enough here, interactable or not: such a widget still ends the
            // walk, so its tap does not go on to a Selectable further up.
            if (!first && s.enabled()) first = &s;
        });
        if (first) return first;
    }
    return nullptr;
}

}  // namespace

UiRouter::Hit UiRouter::HitTest(World& world, glm::vec2 point) {
    std::vector<Canvas*> canvases;
    std::vector<SceneObject*> objects;
    return HitTest(world, point, canvases, objects);
}

UiRouter::Hit UiRouter::HitTest(World& world, glm::vec2 point, std::vector<Canvas*>& canvases,
                                std::vector<SceneObject*>& objects) {
    SceneObject* top = nullptr;
    ActiveCanvases(world, canvases);
    for (Canvas* canvas : canvases) {
        VisibleObjects(*canvas, objects);
        for (SceneObject* o : objects) {
            RectTransform* rt = o->GetComponent<RectTransform>();
            if (!rt || !TakesTaps(*o)) continue;
            if (rt->ScreenRect().Contains(point)) top = o;  // later ones draw on top
        }
    }
    Hit hit;
    hit.object = top;
    hit.receiver = top ? ReceiverOf(*top) : nullptr;
    return hit;
}

void UiRouter::OnSceneBuilt(World& world) {
    // Parents come before their children, so each one lays out inside a settled parent.
    for (RectTransform* rt : world.FindComponents<RectTransform>(true)) rt->SyncLayout();
}

Selectable* UiRouter::Pressed(int id) const {
    for (const Press& p : presses_) {
        if (p.id == id) return p.target.get();
    }
    return nullptr;
}

void UiRouter::AddKeyed(Button& button) {
    // A button listed twice would take its keys twice in a frame.
    if (std::find(keyed_.begin(), keyed_.end(), &button) == keyed_.end()) keyed_.emplace_back(&button);
}

void UiRouter::RemoveKeyed(Button& button) {
    std::erase_if(keyed_, [&](const Ref<Button>& b) { return b == &button || !b; });
}

void UiRouter::OnInput(World& world) {
    Input* input = world.Get<Input>();
    if (!input) return;
    // On a copy: a handler may show or hide keyed buttons.
    keyedWalk_.assign(keyed_.begin(), keyed_.end());
    for (const Ref<Button>& b : keyedWalk_) {
        // Asked again for each button, as the handler of an earlier one may have hidden or
        // destroyed it.
        if (Button* button = b.get(); button && button->isActiveAndEnabled())
            world.Guarded(button, [&] { button->TakeKeys(*input); });
    }
    auto& events = input->pointerEvents();
    // By index: a handler may queue more input (that arrives next frame), never touch this list.
    for (size_t i = 0; i < events.size(); ++i) {
        const PointerEvent e = events[i];
        if (e.consumed) continue;
        auto pressed =
            std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == e.id; });
        switch (e.type) {
            case PointerEvent::Type::Down: {
                if (pressed != presses_.end()) {
                    // Its Up never came: the old press ends here, so a held button is let go.
                    Selectable* old = pressed->target.get();
                    // The press counts only while the widget's epoch equals the one stored at
                    // Down: stored 3 and now 4 means the press has lapsed, and PointerUp is not
                    // called.
                    const bool current =
                        old && old->pressEpoch() == pressed->epoch && old->isActiveAndEnabled();
                    // Erased before the handler runs, since the handler may change presses_ and
                    // leave this iterator dangling.
                    presses_.erase(pressed);
                    if (current) world.Guarded(old, [&] { old->PointerUp(); });
                }
                const Hit hit = HitTestKept(world, e.position);
                // Any object that takes taps uses up the event, even with no receiver or one that
                // is not interactable.
                if (hit.object) events[i].consumed = true;
                if (hit.receiver && hit.receiver->IsInteractable()) {
                    // Recorded before PointerDown runs, so Pressed already answers for this id
                    // inside the handler.
                    presses_.push_back({e.id, Ref<Selectable>(hit.receiver), hit.receiver->pressEpoch()});
                    world.Guarded(hit.receiver, [&] { hit.receiver->PointerDown(); });
                }
                break;
            }
            case PointerEvent::Type::Move:
                if (pressed != presses_.end()) events[i].consumed = true;
                break;
            case PointerEvent::Type::Up: {
                Selectable* target = nullptr;
                bool current = false;
                if (pressed != presses_.end()) {
                    target = pressed->target.get();
                    // Settled before PointerUp, and the click below relies on this same answer.
                    current =
                        target && target->pressEpoch() == pressed->epoch && target->isActiveAndEnabled();
                    presses_.erase(pressed);
                    events[i].consumed = true;
                }
                if (current) world.Guarded(target, [&] { target->PointerUp(); });
                // The release handler may have hidden or moved things: look again.
                const Hit hit = HitTestKept(world, e.position);
                if (hit.object) events[i].consumed = true;
                // The click needs the fresh hit to lead back to the pressed widget. Down on a
                // button and Up on its label clicks, as the label's receiver is the button; Up on
                // another button gives the first one its PointerUp and no click.
                if (current && hit.receiver == target && target->IsInteractable()) {
                    world.Guarded(target, [&] { target->PointerClick(); });
                }
                break;
            }
        }
    }
}

}  // namespace engine
