/*
 * Keeps a button's press state and runs its handlers. Pointers and keys go through the same
 * PointerDown and PointerUp and share the count held_, so the button stays held until the last of
 * them lets go.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/UiRouter.h"

namespace engine {

Button::Look Button::CurrentLook() const {
    // Comes first, so a button disabled while held looks disabled, not pressed.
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
    // Keeps the count from going negative if an up follows EndPresses.
    if (held_ > 0) --held_;
    Fire(onRelease, releaseListeners_);
}

void Button::OnEnable() {
    if (keys.empty()) return;
    if (UiRouter* router = world().Get<UiRouter>()) router->AddKeyed(*this);
}

void Button::OnDisable() {
    // Done even when keys is empty, as the list may have changed since OnEnable.
    if (UiRouter* router = world().Get<UiRouter>()) router->RemoveKeyed(*this);
    Selectable::OnDisable();
}

void Button::TakeKeys(const Input& input) {
    bool pressed = false, held = false;
    for (const std::string& name : keys) {
        const Key k = KeyFromName(name);
        pressed = pressed || input.KeyPressed(k);
        held = held || input.KeyHeld(k);
    }
    // All keys together count as one hold: with two down, lifting one releases nothing. Releasing
    // skips the interactable test, so a button disabled mid-hold still lets go.
    if (!keyHeld_ && pressed && IsInteractable()) {
        keyHeld_ = true;
        PointerDown();
    } else if (keyHeld_ && !held) {
        keyHeld_ = false;
        PointerUp();
    }
}

void Button::EndPresses() {
    keyHeld_ = false;
    if (held_ == 0) return;
    // Cleared before the handlers run; two holds end in one release call.
    held_ = 0;
    // A scene being torn down hears nothing: the handlers' targets may already be gone.
    if (world().unloading()) return;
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
        // Copied because growth of the vector would move the binding while it runs.
        const HandlerBinding binding = bindings[i];
        binding.Invoke();
    }
    for (size_t i = 0; i < listeners.size(); ++i) {
        const std::function<void()> call = listeners[i];
        world().Guarded(this, call);
    }
}

}  // namespace engine
