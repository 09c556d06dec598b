#pragma once

#include <span>
#include <string>

namespace engine::platform {

/// How the application shows the game: a window, a hidden GL surface, or no graphics at all.
enum class DisplayMode { Window, Offscreen, Headless };

struct RunOptions {
    DisplayMode mode = DisplayMode::Window;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    /// Write a PNG of frame `frames` (or of the last frame) here, then stop.
    std::string screenshot;
    /// Frames to run; 0 runs until the game quits.
    int frames = 0;
    bool vsync = true;
};

/// Reads the display flags (--windowed, --fullscreen, --size WxH, --headless, --offscreen,
/// --screenshot PATH, --frames N, --no-vsync) into `out`; other arguments are left for the caller.
/// Empty on success, else the problem with the first bad flag.
std::string ParseRunOptions(std::span<const char* const> args, RunOptions& out);

}  // namespace engine::platform
