#pragma once

#include <chrono>
#include <functional>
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
    long frames = 0;
    /// Every frame advances the game by the same fixed step, however long it took to draw: a scripted
    /// play then runs as it does headless, also on a machine too slow to keep up (it runs slower).
    bool fixedFrames = false;
    /// Polled after each drawn frame: a file name asks for a picture of that frame.
    std::function<std::string()> screenshotRequests;
    /// When the program started; the log says how long after it the first frame was shown.
    std::chrono::steady_clock::time_point started{};
};

}  // namespace engine::platform
