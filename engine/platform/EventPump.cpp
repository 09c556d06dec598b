/*
 * Drains SDL's queue and turns each event into a queued Input call, a change of size, or a flag
 * that the caller collects after Poll. Mouse and finger positions both become drawable pixels
 * through window_ and pixels_, which SetWindowSize keeps in step with the world's screen.
 * mouseDown_ and fingers_ remember which touches are held, so a move or release whose press was
 * not seen is dropped.
 */
#include "engine/platform/EventPump.h"

#include <algorithm>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/core/Input.h"
#include "engine/core/World.h"

namespace engine::platform {
namespace {

// Matches the keycode, not the scancode, so W is the key that types w in the user's layout,
// wherever it lies.
Key MapKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_q:
            return Key::Q;
        case SDLK_e:
            return Key::E;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_F12:
            return Key::F12;
        default:
            return Key::Unknown;
    }
}

}  // namespace

// Until SetWindowSize is called, window units and pixels are taken to be the same, which makes the
// scale in FromWindow 1.
EventPump::EventPump(World& world) : world_(&world), input_(world.Get<Input>()) {
    if (!input_) input_ = &world.AddSubsystem<Input>();
    pixels_ = {world.screen().width, world.screen().height};
    window_ = pixels_;
}

void EventPump::SetWindowSize(glm::ivec2 windowUnits, glm::ivec2 drawablePixels) {
    // At least 1 each way, because FromWindow divides by the window size.
    window_ = glm::max(windowUnits, glm::ivec2(1));
    pixels_ = glm::max(drawablePixels, glm::ivec2(1));
    world_->screen().width = pixels_.x;
    world_->screen().height = pixels_.y;
}

// Aims at the middle of the window unit, hence the half, and flips y because SDL counts it from
// the top. A 640x360 window on 1280x720 pixels has a scale of 2, so (0, 0) becomes (1, 719).
glm::vec2 EventPump::FromWindow(int x, int y) const {
    const glm::vec2 scale = glm::vec2(pixels_) / glm::vec2(window_);
    return {(static_cast<float>(x) + 0.5f) * scale.x,
            static_cast<float>(pixels_.y) - (static_cast<float>(y) + 0.5f) * scale.y};
}

// SDL gives fingers as fractions of the window from its top-left: y = 0.25 on a height of 720
// becomes 540.
glm::vec2 EventPump::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(pixels_.x), (1.0f - y) * static_cast<float>(pixels_.y)};
}

// Gives -1 for an unknown finger unless `create` is set. With ids 1 and 2 held, lifting the first
// frees 1 for the next finger while the other keeps 2.
int EventPump::TouchId(int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id from 1: the mouse keeps 0.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second == id; }))
        ++id;
    fingers_.emplace(finger, id);
    return id;
}

void EventPump::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void EventPump::Handle(const SDL_Event& e) {
    using Type = PointerEvent::Type;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            input_->QueueFocusLost();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                input_->QueueFocusLost();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SDL_Window* w = SDL_GetWindowFromID(e.window.windowID);
                glm::ivec2 px{e.window.data1, e.window.data2};
                // The event carries window units; the drawable can be larger. Without a window to
                // ask, the units stand in for pixels.
                if (w) SDL_GL_GetDrawableSize(w, &px.x, &px.y);
                SetWindowSize({e.window.data1, e.window.data2}, px);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_)
                break;
            mouseDown_ = true;
            input_->QueuePointer(Type::Down, 0, FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input_->QueuePointer(Type::Move, 0, FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            input_->QueuePointer(Type::Up, 0, FromWindow(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            input_->QueuePointer(Type::Down, TouchId(e.tfinger.fingerId, true),
                                 FromNormalised(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int id = TouchId(e.tfinger.fingerId, false); id > 0) {
                input_->QueuePointer(Type::Move, id, FromNormalised(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (int id = TouchId(e.tfinger.fingerId, false); id > 0) {
                input_->QueuePointer(Type::Up, id, FromNormalised(e.tfinger.x, e.tfinger.y));
                // Frees the id for the next finger that goes down.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const Key key = MapKey(e.key.keysym.sym);
            // A held key reaches the game as one press; SDL's repeats are dropped here.
            if (key == Key::Unknown || (down && e.key.repeat)) break;
            if (key == Key::F12 && down) screenshot_ = true;
            input_->QueueKey(key, down);
            break;
        }
        default:
            break;
    }
}

// Reading clears the flag, so several presses between two calls make one screenshot.
bool EventPump::TakeScreenshotRequest() {
    return std::exchange(screenshot_, false);
}
bool EventPump::TakeBackgroundNotice() {
    return std::exchange(background_, false);
}

}  // namespace engine::platform
