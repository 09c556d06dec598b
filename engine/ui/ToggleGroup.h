#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

/// Makes its toggles exclusive: at most one is on, and unless allowSwitchOff one stays on once chosen.
/// Toggles join while they are active and enabled.
class ToggleGroup : public Component {
    EC_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    /// The toggles that have joined, in the order they joined.
    std::vector<Toggle*> toggles() const;
    bool AnyTogglesOn() const;
    /// Switches every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

    template <class B>
    static void Describe(B& b) {
        b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    }

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    /// `chosen` went on: the others go off.
    void ChoseToggle(Toggle& chosen, bool notify);
    bool AnyOtherOn(const Toggle& toggle) const;

    std::vector<Ref<Toggle>> members_;
};

}  // namespace engine
