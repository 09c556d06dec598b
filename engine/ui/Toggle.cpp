/*
 * Changes a toggle's state and tells those who listen. Taps and both setters meet in Set, which
 * stores the state, updates the graphic, lets the group settle and only then notifies. Joining or
 * showing a toggle that is on also goes to the group.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::PointerClick() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // The group has a say only while both it and the toggle are active; otherwise the last one on
    // can be switched off.
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    if (!on && grouped && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;
    isOn_ = on;
    ShowGraphic();
    if (on && grouped) g->ChoseToggle(*this, notify);
    if (notify) Notify();
}

void Toggle::Notify() {
    for (size_t i = 0; i < onValueChanged.size(); ++i) {
        const HandlerBinding binding = onValueChanged[i];
        // The state is passed only to a handler that takes a bool and has no argument of its own
        // bound.
        if (!binding.argGiven && binding.handler && binding.handler->Takes<bool>()) {
            binding.Invoke(HandlerArg(isOn_));
        } else {
            binding.Invoke();
        }
    }
    for (size_t i = 0; i < listeners_.size(); ++i) {
        const std::function<void(bool)> call = listeners_[i];
        // Read anew for each listener: if one flips the toggle, later ones get the newer state.
        const bool state = isOn_;
        world().Guarded(this, [&] { call(state); });
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_.get()) return;
    // The old group is left while group_ still names it.
    if (ToggleGroup* old = group_.get()) old->Leave(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->Join(*this);
        // Unlike in OnEnable, the group is told to notify.
        if (isOn_) group->ChoseToggle(*this, true);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnCreate() {
    // Describe binds isOn_ directly, without Set, so the graphic is matched to it here.
    ShowGraphic();
}

void Toggle::OnEnable() {
    ToggleGroup* g = group_.get();
    if (!g) return;
    g->Join(*this);
    // Showing a toggle that is on settles its group quietly; no handler runs for a load or a show.
    if (isOn_ && g->isActiveAndEnabled()) g->ChoseToggle(*this, false);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->Leave(*this);
}

}  // namespace engine
