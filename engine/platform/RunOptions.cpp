/*
 * Turns command-line arguments into a RunOptions, walking them once from left to right and letting
 * a later option override an earlier one. The result is an error message, empty on success.
 * Arguments it does not recognise are skipped without an error, and fields set before an error
 * keep their new values.
 */
#include "engine/platform/RunOptions.h"

#include <charconv>
#include <string_view>

namespace engine::platform {
namespace {

// True only if the whole text is one decimal integer that fits: "720" passes, while "720x2", "+5"
// and an empty text fail.
bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

constexpr int kMaxSide = 16384;

}  // namespace

std::string ParseRunOptions(std::span<const char* const> args, RunOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i] ? args[i] : "";
        // Takes the next argument as the option's value and advances i, so the loop does not read
        // it again as an option.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= args.size() || !args[i + 1]) return false;
            v = args[++i];
            return true;
        };
        std::string_view v;
        if (a == "--windowed") {
            out.mode = DisplayMode::Window;
            out.fullscreen = false;
        } else if (a == "--fullscreen") {
            out.mode = DisplayMode::Window;
            out.fullscreen = true;
        } else if (a == "--headless") {
            out.mode = DisplayMode::Headless;
        } else if (a == "--offscreen") {
            out.mode = DisplayMode::Offscreen;
        } else if (a == "--no-vsync") {
            out.vsync = false;
        } else if (a == "--size") {
            if (!value(v)) return "--size needs WIDTHxHEIGHT, e.g. 1280x720";
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !ParseInt(v.substr(0, x), w) ||
                !ParseInt(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
                return "--size: '" + std::string(v) + "' is not WIDTHxHEIGHT with sides 1.." +
                       std::to_string(kMaxSide);
            }
            out.width = w;
            out.height = h;
        } else if (a == "--screenshot") {
            // A following option is refused as a path, so "--screenshot --offscreen" reports the
            // missing path.
            if (!value(v) || v.empty() || v.starts_with("--")) return "--screenshot needs a file path";
            out.screenshot = v;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 0)
                return "--frames needs a whole number of frames, 0 or more";
            out.frames = n;
        }
    }
    // Checked after the loop because --headless may come before or after --screenshot.
    if (!out.screenshot.empty() && out.mode == DisplayMode::Headless) {
        return "--screenshot needs a picture: use it with a window or --offscreen, not --headless";
    }
    return {};
}

}  // namespace engine::platform
