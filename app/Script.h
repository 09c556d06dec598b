#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace app {

/// One step of a scripted play. Words are the step's arguments after the command, quotes removed.
struct ScriptStep {
    enum class Kind {
        Tap,
        Press,
        Release,
        Stick,
        Keys,
        Wait,
        Until,
        Place,
        Drive,
        ExpectText,
        ExpectActive,
        ExpectProfile,
        ExpectLog,
        ExpectToggle,
        Screenshot,
        CloseAdvert,
        SetProfile
    };
    Kind kind;
    int line = 0;
    std::string text;                ///< the step as written
    std::vector<std::string> words;  ///< arguments, quotes removed
    std::vector<bool> quoted;        ///< which of the words were written in quotes
    float seconds = 0.0f;            ///< for stick, keys, wait, until and drive
};

struct Script {
    std::vector<ScriptStep> steps;
};

/// The plain-text format: one step a line, '#' starts a comment, words split on blanks, "double quotes"
/// keep a text with blanks together. A malformed script fails with "FILE:LINE: problem".
engine::Result<Script> ParseScript(const std::string& text, const std::string& label);
/// The largest script read; a script is a page of steps.
inline constexpr size_t kMaxScriptBytes = 1u << 20;
/// Reads and parses a script file; it must be a regular file of at most kMaxScriptBytes.
engine::Result<Script> LoadScript(const std::string& file);

}  // namespace app
