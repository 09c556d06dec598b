#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Result.h"
#include "engine/platform/RunOptions.h"

struct SDL_Window;

namespace engine::platform {

/// The SDL video subsystem with one window and its GL context: a real window, or SDL's offscreen
/// driver over EGL when there is no display. The context is current while this lives.
class Display {
public:
    /// Fails when there is no display, no such driver or no usable GL.
    static Result<std::unique_ptr<Display>> Open(const RunOptions& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Size of the GL drawable in pixels.
    glm::ivec2 DrawableSize() const;
    /// Size of the window in SDL's window units (mouse coordinates use these).
    glm::ivec2 WindowSize() const;
    void Present();
    bool offscreen() const { return offscreen_; }
    /// True when presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }
    /// "OpenGL 3.3 core" or "OpenGL ES 3.0", and the driver's renderer string.
    const std::string& description() const { return description_; }

private:
    Display() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool vsync_ = false;
    std::string description_;
};

}  // namespace engine::platform
