#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace app {

/// What the command line asks for. Parsing never exits; main turns an error into usage and exit 2.
struct Options {
    bool windowed = true;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool headless = false;
    bool offscreen = false;
    std::string screenshot;
    bool autoplay = false;
    int autoplayDay = 0;      ///< 0: the day the profile is on
    int autoplayLastDay = 0;  ///< the last day of a range played in one process; 0: just the one
    std::string profile;
    std::string scene;
    std::optional<unsigned> seed;
    std::optional<long> frames;
    std::optional<int> day;
    std::string script;
    std::string assets;
    std::string settings;  ///< the settings file; empty: settings.json in the assets folder
    bool help = false;
};

/// The options, or what is wrong with the command line.
engine::Result<Options> ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
