#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/HandlerBinding.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Input;

/// A pressable widget. The scene binds handlers for click (released over the button it went down on),
/// press and release, each with its own argument; engine code can listen with callbacks too.
/// Pressing plays no sound: the game's handlers do. Keys named in `keys` hold the button while the
/// button is shown, as a finger on it would (the cart's buttons on the arrow keys).
///
/// While held, the button and everything inside it are drawn tinted and a little smaller, so a finger
/// sees its press; a button that is not interactable is drawn dimmed.
class Button : public Selectable {
    EC_COMPONENT(Button)
public:
    std::vector<HandlerBinding> onClick;
    std::vector<HandlerBinding> onPress;
    std::vector<HandlerBinding> onRelease;
    std::vector<std::string> keys;  ///< key names, as KeyFromName reads them
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    float pressedScale = 0.94f;
    glm::vec4 disabledTint{0.7f, 0.7f, 0.7f, 0.5f};

    /// True while a pointer that went down on the button is still down (pedals and the like).
    bool isHeld() const { return held_ > 0; }

    /// How the button's widgets are drawn now: a colour multiplier and a scale about its centre.
    struct Look {
        glm::vec4 tint{1.0f};
        float scale = 1.0f;
    };
    Look CurrentLook() const;

    void AddClickListener(std::function<void()> listener) { clickListeners_.push_back(std::move(listener)); }
    void AddPressListener(std::function<void()> listener) { pressListeners_.push_back(std::move(listener)); }
    void AddReleaseListener(std::function<void()> listener) {
        releaseListeners_.push_back(std::move(listener));
    }

    void PointerDown() override;
    void PointerUp() override;
    void PointerClick() override;
    /// From the router, every frame the button is shown: presses and releases from its keys.
    void TakeKeys(const Input& input);

    void OnEnable() override;
    void OnDisable() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("interactable", &Button::interactable)
            .Field("onClick", &Button::onClick)
            .Field("onPress", &Button::onPress)
            .Field("onRelease", &Button::onRelease)
            .Field("keys", &Button::keys)
            .Field("pressedTint", &Button::pressedTint)
            .Field("pressedScale", &Button::pressedScale)
            .Field("disabledTint", &Button::disabledTint);
    }

protected:
    void EndPresses() override;

private:
    void Fire(const std::vector<HandlerBinding>& bindings,
              const std::vector<std::function<void()>>& listeners);

    int held_ = 0;
    bool keyHeld_ = false;  // one of its keys holds it
    std::vector<std::function<void()>> clickListeners_;
    std::vector<std::function<void()>> pressListeners_;
    std::vector<std::function<void()>> releaseListeners_;
};

}  // namespace engine
