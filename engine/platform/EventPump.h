#pragma once

#include <cstdint>
#include <map>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {
class World;
class Input;
}  // namespace engine

namespace engine::platform {

/// Turns SDL's events into the engine's input: the left mouse button is touch 0, real fingers are
/// touches 1 and up (SDL's touch-made mouse events are ignored so a finger is never counted twice),
/// keys map onto engine::Key with Escape and the device's back key as Escape. Positions are pixels
/// with the origin at the bottom-left. A resize updates the world's screen. A lost focus, a minimised
/// window and a trip to the background reach the game as Input::FocusLost.
class EventPump {
public:
    explicit EventPump(World& world);

    /// Window size in SDL units and drawable size in pixels (they differ on high-density screens).
    void SetWindowSize(glm::ivec2 windowUnits, glm::ivec2 drawablePixels);
    /// Drains SDL's queue.
    void Poll();
    void Handle(const SDL_Event& event);

    bool quitRequested() const { return quit_; }
    /// True once per press of F12.
    bool TakeScreenshotRequest();
    /// True once per trip of the app to the background (time to save).
    bool TakeBackgroundNotice();

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;
    int TouchId(int64_t finger, bool create);

    World* world_;
    Input* input_;
    glm::ivec2 window_{1280, 720};
    glm::ivec2 pixels_{1280, 720};
    bool mouseDown_ = false;
    bool quit_ = false;
    bool screenshot_ = false;
    bool background_ = false;
    std::map<int64_t, int> fingers_;
};

}  // namespace engine::platform
