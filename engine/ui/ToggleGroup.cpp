/*
 * Switching one toggle on puts the group's other toggles off. Members are held as references that
 * can go null, so the walks over them use toggles(), a fresh list of the live ones. A handler that
 * joins or leaves during a walk therefore changes members_, not the list being walked.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& m : members_) {
        if (Toggle* t = m.get()) out.push_back(t);
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles()) {
        if (t->isOn()) return true;
    }
    return false;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    for (Toggle* t : toggles()) {
        if (t != &toggle && t->isOn()) return true;
    }
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Lifted just for this loop; the value found on entry comes back afterwards.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->Set(false, notify);
    allowSwitchOff = allowed;
}

void ToggleGroup::Join(Toggle& toggle) {
    for (const Ref<Toggle>& m : members_) {
        if (m.get() == &toggle) return;
    }
    std::erase_if(members_, [](const Ref<Toggle>& m) { return !m.get(); });
    members_.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
    std::erase_if(members_, [&](const Ref<Toggle>& m) { return !m.get() || m.get() == &toggle; });
}

void ToggleGroup::ChoseToggle(Toggle& chosen, bool notify) {
    // Handlers of the toggles switched off may touch the group; walk a copy.
    for (Toggle* t : toggles()) {
        if (t != &chosen && t->isOn()) {
            // Written straight to the field, not through Set, so the graphic and the notification
            // are handled here.
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->Notify();
        }
    }
}

}  // namespace engine
