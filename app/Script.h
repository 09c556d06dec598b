#pragma once

#include <string>
#include <vector>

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
        ExpectText,
        ExpectActive,
        ExpectProfile,
        ExpectLog,
        Screenshot,
        SetProfile
    };
    Kind kind;
    int line = 0;
    std::string text;                ///< the step as written
    std::vector<std::string> words;  ///< arguments, quotes removed
    std::vector<bool> quoted;        ///< which of the words were written in quotes
    float seconds = 0.0f;            ///< for stick, keys, wait and until
};

struct Script {
    std::vector<ScriptStep> steps;
};

struct ScriptParse {
    Script script;
    std::string error;  ///< "FILE:LINE: problem" when the script is malformed
};

/// The plain-text format: one step a line, '#' starts a comment, words split on blanks, "double quotes"
/// keep a text with blanks together.
ScriptParse ParseScript(const std::string& text, const std::string& label);
ScriptParse LoadScript(const std::string& file);

}  // namespace app
