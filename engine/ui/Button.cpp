#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

Button::Look Button::CurrentLook() const {
    if (!interactable) return {disabledTint, 1.0f};
    if (isHeld())
        return {pressedTint, std::isfinite(pressedScale) ? std::clamp(pressedScale, 0.5f, 1.0f) : 1.0f};
    return {};
}

void Button::PointerDown() {
    ++held_;
    Fire(onPress, pressListeners_);
}

void Button::PointerUp() {
    if (held_ > 0) --held_;
    Fire(onRelease, releaseListeners_);
}

void Button::PointerClick() {
    if (!IsInteractable()) return;
    Fire(onClick, clickListeners_);
}

void Button::Fire(const std::vector<HandlerBinding>& bindings,
                  const std::vector<std::function<void()>>& listeners) {
    // By index: a handler may add bindings or listeners to this very button.
    for (size_t i = 0; i < bindings.size(); ++i) {
        const HandlerBinding binding = bindings[i];
        binding.Invoke();
    }
    for (size_t i = 0; i < listeners.size(); ++i) {
        const std::function<void()> call = listeners[i];
        world().Guarded(this, call);
    }
}

}  // namespace engine
