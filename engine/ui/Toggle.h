#pragma once

#include <functional>
#include <vector>

#include "engine/core/HandlerBinding.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

/// An on/off widget. A tap flips it; in a group, choosing one switches the others off.
///
/// onValueChanged runs after the toggle has taken its new state, on every change (also when its group
/// switches it off; those run before the chosen toggle's). A binding with its own argument gets that
/// argument; a handler taking a bool without one gets the new state. The optional `graphic` (the tick)
/// is shown only while the toggle is on.
class Toggle : public Selectable {
    EC_COMPONENT(Toggle)
public:
    std::vector<HandlerBinding> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Takes the state and notifies, as a tap would. Switching off the last toggle on in a group
    /// that does not allow it is refused.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);

    void AddValueChangedListener(std::function<void(bool)> listener) {
        listeners_.push_back(std::move(listener));
    }

    void PointerClick() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("interactable", &Toggle::interactable)
            .Field("isOn", &Toggle::isOn_)
            .Field("group", &Toggle::group_)
            .Field("graphic", &Toggle::graphic_)
            .Field("onValueChanged", &Toggle::onValueChanged);
    }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void Notify();
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine
