#pragma once

#include <functional>
#include <vector>

#include "engine/core/HandlerBinding.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A pressable widget. The scene binds handlers for click (released over the button it went down on),
/// press and release, each with its own argument; engine code can listen with callbacks too.
/// Pressing plays no sound: the game's handlers do.
class Button : public Selectable {
    EC_COMPONENT(Button)
public:
    std::vector<HandlerBinding> onClick;
    std::vector<HandlerBinding> onPress;
    std::vector<HandlerBinding> onRelease;

    /// True while a pointer that went down on the button is still down (pedals and the like).
    bool isHeld() const { return held_ > 0; }

    void AddClickListener(std::function<void()> listener) { clickListeners_.push_back(std::move(listener)); }
    void AddPressListener(std::function<void()> listener) { pressListeners_.push_back(std::move(listener)); }
    void AddReleaseListener(std::function<void()> listener) {
        releaseListeners_.push_back(std::move(listener));
    }

    void PointerDown() override;
    void PointerUp() override;
    void PointerClick() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("interactable", &Button::interactable)
            .Field("onClick", &Button::onClick)
            .Field("onPress", &Button::onPress)
            .Field("onRelease", &Button::onRelease);
    }

protected:
    void ForgetPresses() override { held_ = 0; }

private:
    void Fire(const std::vector<HandlerBinding>& bindings,
              const std::vector<std::function<void()>>& listeners);

    int held_ = 0;
    std::vector<std::function<void()>> clickListeners_;
    std::vector<std::function<void()>> pressListeners_;
    std::vector<std::function<void()>> releaseListeners_;
};

}  // namespace engine
