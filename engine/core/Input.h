#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"

namespace engine {

/// Keys the game and the kit read. The platform maps its key codes onto these.
enum class Key : uint8_t {
    Unknown,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Q,
    E,
    Space,
    LeftShift,
    Return,
    Escape,
    F12,
    Count
};

/// The key of a name as scene files and scripts write it ("up", "w", "space", "escape" or "back", ...);
/// Unknown for any other name. Case does not matter.
Key KeyFromName(std::string_view name);

/// One pointer event in screen pixels, origin bottom-left. The mouse is touch 0.
struct PointerEvent {
    enum class Type : uint8_t { Down, Move, Up };
    Type type = Type::Down;
    int id = 0;
    glm::vec2 position{0.0f};
    bool consumed = false;  ///< taken by a widget; taps on objects skip it
};

/// Input of the current frame: pointer events and key states. The platform (or a test, or the
/// scripted player) queues events; they become this frame's events at the start of the input phase.
/// Escape stands for the device's back key.
class Input : public Subsystem {
public:
    Input();
    Phase phase() const override { return Phase::Input; }
    void OnInput(World& world) override;

    void QueuePointer(PointerEvent::Type type, int id, glm::vec2 position);
    void QueueKey(Key key, bool down);
    /// The window lost the focus or the app is going to the background.
    void QueueFocusLost() { focusLostQueued_ = true; }

    /// This frame's pointer events, in arrival order. Consumers mark the ones they take.
    std::vector<PointerEvent>& pointerEvents() { return frameEvents_; }
    bool KeyHeld(Key key) const { return held_[static_cast<size_t>(key)]; }
    bool KeyPressed(Key key) const { return pressed_[static_cast<size_t>(key)]; }
    bool KeyReleased(Key key) const { return released_[static_cast<size_t>(key)]; }
    bool BackPressed() const { return KeyPressed(Key::Escape); }
    /// The game lost the player's attention in this frame (focus gone, app sent to the background).
    bool FocusLost() const { return focusLost_; }
    /// -1..1 from the arrow keys and WASD, like a stick.
    float HorizontalAxis() const;
    float VerticalAxis() const;

private:
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::vector<PointerEvent> queuedEvents_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<std::pair<Key, bool>> queuedKeys_;
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> pressed_{};
    std::array<bool, kKeys> released_{};
    bool focusLostQueued_ = false;
    bool focusLost_ = false;
};

}  // namespace engine
