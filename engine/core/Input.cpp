/*
 * Turns queued pointer, key and focus events into the input state of one frame. The Queue calls
 * only store what arrives; OnInput then moves it over and works out the held, pressed and released
 * keys, so anything queued after it waits for the next OnInput. The axes are computed from the
 * held keys on each call.
 */
#include "engine/core/Input.h"

#include <cctype>
#include <utility>

namespace engine {

Key KeyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> kKeys[] = {
        {"up", Key::Up},         {"down", Key::Down},     {"left", Key::Left},   {"right", Key::Right},
        {"w", Key::W},           {"a", Key::A},           {"s", Key::S},         {"d", Key::D},
        {"q", Key::Q},           {"e", Key::E},           {"space", Key::Space}, {"shift", Key::LeftShift},
        {"return", Key::Return}, {"escape", Key::Escape}, {"back", Key::Escape}, {"f12", Key::F12}};
    for (auto [n, k] : kKeys) {
        // Only the given name is lowered, so the names in the table must be lower case to match.
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size() && same; ++i)
            same = n[i] == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return k;
    }
    return Key::Unknown;
}

namespace {
// A frame rarely brings more; the two event lists swap every frame and keep what they have grown to.
constexpr size_t kEventsAFrame = 32;
}  // namespace

Input::Input() {
    queuedEvents_.reserve(kEventsAFrame);
    frameEvents_.reserve(kEventsAFrame);
    queuedKeys_.reserve(kEventsAFrame);
}

void Input::OnInput(World&) {
    frameEvents_.clear();
    // The queue gets the emptied list back with its capacity.
    frameEvents_.swap(queuedEvents_);
    pressed_.fill(false);
    released_.fill(false);
    for (auto [key, down] : queuedKeys_) {
        const size_t k = static_cast<size_t>(key);
        // Only a change of state counts, so a repeated down is no new press. A down and an up
        // queued together for a free key set both pressed and released and leave it not held.
        if (down && !held_[k]) pressed_[k] = true;
        if (!down && held_[k]) released_[k] = true;
        held_[k] = down;
    }
    queuedKeys_.clear();
    focusLost_ = focusLostQueued_;
    focusLostQueued_ = false;
}

void Input::QueuePointer(PointerEvent::Type type, int id, glm::vec2 position) {
    queuedEvents_.push_back({type, id, position, false});
}

void Input::QueueKey(Key key, bool down) {
    queuedKeys_.emplace_back(key, down);
}

float Input::HorizontalAxis() const {
    float v = 0.0f;
    // Right and D together still give 1, and opposite keys cancel to 0.
    if (KeyHeld(Key::Right) || KeyHeld(Key::D)) v += 1.0f;
    if (KeyHeld(Key::Left) || KeyHeld(Key::A)) v -= 1.0f;
    return v;
}

float Input::VerticalAxis() const {
    float v = 0.0f;
    if (KeyHeld(Key::Up) || KeyHeld(Key::W)) v += 1.0f;
    if (KeyHeld(Key::Down) || KeyHeld(Key::S)) v -= 1.0f;
    return v;
}

}  // namespace engine
