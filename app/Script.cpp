/*
 * Reads the plain-text script format into a list of checked steps. LoadScript brings a file into
 * memory under a size limit and hands it to ParseScript, which takes it line by line: SplitWords
 * cuts the line, kShapes gives the step's kind and argument count, and a switch checks the
 * arguments whose form matters. Numbers are checked here but, apart from the seconds, stay as
 * words in the step. The first malformed line ends the parse, so a script is returned whole or not
 * at all.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

/// A line's words, and which of them were written in quotes.
struct Words {
    // Runs parallel to quoted: entry i of one belongs to entry i of the other.
    std::vector<std::string> words;
    std::vector<bool> quoted;
};

// Cuts one line at blanks. For example, expect-text A/B "Day 1" # note gives three words, the last
// being Day 1 and marked as quoted. A line that is blank or only a comment gives no words, which
// is not an error.
engine::Result<Words> SplitWords(const std::string& line) {
    Words out;
    size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a blank, so files with Windows line ends split the same
        // way.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // Reached only at the start of a word, so a # inside one, as in Zone#2, belongs to the
        // word.
        if (line[i] == '#') break;
        std::string word;
        out.quoted.push_back(line[i] == '"');
        if (line[i] == '"') {
            // There is no escape: the next quote always closes the text. An empty pair gives an
            // empty word that still counts as an argument.
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return engine::Fail("a quoted text is not closed");
            word = line.substr(i + 1, close - i - 1);
            // What follows the closing quote directly, without a blank, starts a word of its own.
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        out.words.push_back(std::move(word));
    }
    return out;
}

/// A finite number: "nan" and "inf" read as numbers but would make a step wait or hold for ever.
bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The whole word must be used up, so "2s" fails, and so does a number too large for a float.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

/// Names a word of the step that reads as a number but not a finite one, for the error.
std::string NonFinite(const std::vector<std::string>& words) {
    for (const std::string& w : words) {
        float v = 0;
        auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // Picks out words such as "nan" and "inf". A number out of range has an error in ec and is
        // not named here.
        if (ec == std::errc() && ptr == w.data() + w.size() && !std::isfinite(v))
            return " ('" + w + "' is not a finite number)";
    }
    return {};
}

// For words that ParseFloat has already accepted; its result is dropped, so any other text would
// quietly give 0.
float Number(const std::string& s) {
    float v = 0;
    ParseFloat(s, v);
    return v;
}

// What ParseScript needs to know of a step before it looks at the arguments; usage is the text
// shown when they do not fit.
struct Shape {
    const char* name;
    ScriptStep::Kind kind;
    int minWords;  // after the command
    int maxWords;  // -1: any number
    const char* usage;
};

// One row for each step, matched by exact name. The counts include the trailing SECONDS, hence at
// least 2 for keys and until. They also guard the switch in ParseScript, which reads words by
// fixed index, so a count lowered here can make it read past the end.
constexpr Shape kShapes[] = {
    {"tap", ScriptStep::Kind::Tap, 1, 1, "tap PATH"},
    {"press", ScriptStep::Kind::Press, 1, 1, "press PATH"},
    {"release", ScriptStep::Kind::Release, 1, 1, "release PATH"},
    {"stick", ScriptStep::Kind::Stick, 3, 3, "stick X Y SECONDS"},
    {"keys", ScriptStep::Kind::Keys, 2, -1, "keys KEY... SECONDS"},
    {"wait", ScriptStep::Kind::Wait, 1, 1, "wait SECONDS"},
    {"until", ScriptStep::Kind::Until, 2, -1, "until CONDITION SECONDS"},
    {"place", ScriptStep::Kind::Place, 4, 4, "place PATH X Y Z"},
    {"drive", ScriptStep::Kind::Drive, 11, 11,
     "drive PATH GO STOP|- LEFT RIGHT FROMX FROMZ TOX TOZ SPEED SECONDS"},
    {"expect-text", ScriptStep::Kind::ExpectText, 2, 2, "expect-text PATH \"TEXT\""},
    {"expect-active", ScriptStep::Kind::ExpectActive, 2, 2, "expect-active PATH true|false"},
    {"expect-profile", ScriptStep::Kind::ExpectProfile, 2, 2, "expect-profile KEY VALUE"},
    {"expect-log", ScriptStep::Kind::ExpectLog, 1, 1, "expect-log \"LINE\""},
    {"expect-toggle", ScriptStep::Kind::ExpectToggle, 2, 2, "expect-toggle PATH on|off"},
    {"screenshot", ScriptStep::Kind::Screenshot, 1, 1, "screenshot FILE"},
    {"close-advert", ScriptStep::Kind::CloseAdvert, 0, 0, "close-advert"},
    {"set-profile", ScriptStep::Kind::SetProfile, 2, 2, "set-profile KEY VALUE"},
};

/// Conditions of `until`: the same checks as the expect steps, and where an object is or whether it moves.
bool ValidCondition(const std::vector<std::string>& w) {
    // Sizes below count the condition's own name, and SECONDS has already been taken off.
    if (w.empty()) return false;
    const std::string& c = w[0];
    if (c == "near") {
        float v = 0;
        if (w.size() != 6) return false;
        // Words are near, PATH, X, Y, Z, DISTANCE, so 2 to 4 are the coordinates. Each may be "*"
        // in place of a number; the distance may not.
        for (size_t i = 2; i < 5; ++i) {
            if (w[i] != "*" && !ParseFloat(w[i], v)) return false;
        }
        return ParseFloat(w[5], v) && v >= 0;
    }
    if (c == "still") return w.size() == 2;
    if (c == "facing") {
        float v = 0;
        // The angle may be negative, the tolerance may not; v holds the tolerance by the time it
        // is compared.
        return w.size() == 4 && ParseFloat(w[2], v) && ParseFloat(w[3], v) && v >= 0;
    }
    if (c == "slower") {
        float v = 0;
        return w.size() == 3 && ParseFloat(w[2], v) && v >= 0;
    }
    if (c == "active" || c == "inactive") return w.size() == 2;
    if (c == "text") return w.size() == 3;
    if (c == "log") return w.size() == 2;
    if (c == "scene") return w.size() == 2;
    if (c == "profile") return w.size() == 3;
    if (c == "toggle") return w.size() == 3 && (w[2] == "on" || w[2] == "off");
    if (c == "advert")
        return w.size() == 2 &&
               (w[1] == "none" || w[1] == "interstitial" || w[1] == "video" || w[1] == "consent");
    return false;
}

}  // namespace

// Goes through the text line by line and returns all steps, or the first problem with label and
// line number. A text without any step gives an empty script, not an error.
engine::Result<Script> ParseScript(const std::string& text, const std::string& label) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so errors and ScriptStep::line match
        // the line in the file.
        ++number;
        std::vector<std::string> wordsOfLine;
        // Holds wordsOfLine by reference. It is still empty when SplitWords fails, so the hint
        // about a non-finite number appears only for errors found later.
        auto fail = [&](const std::string& why) {
            return engine::Fail(label + ":" + std::to_string(number) + ": " + why + NonFinite(wordsOfLine));
        };
        const engine::Result<Words> split = SplitWords(line);
        if (!split) return fail(split.error());
        const std::vector<std::string>& words = split->words;
        const std::vector<bool>& quoted = split->quoted;
        if (words.empty()) continue;
        wordsOfLine = words;
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes) {
            if (words[0] == s.name) shape = &s;
        }
        if (!shape) return fail("unknown step '" + words[0] + "'");
        // The command is dropped from words and quoted alike, so both start at the first argument
        // and share their indexes.
        ScriptStep step{
            shape->kind, number, line, {words.begin() + 1, words.end()}, {quoted.begin() + 1, quoted.end()},
            0.0f};
        const int count = static_cast<int>(step.words.size());
        if (count < shape->minWords || (shape->maxWords >= 0 && count > shape->maxWords)) {
            return fail(std::string("expected ") + shape->usage);
        }
        auto number_at = [&](size_t i, float& out) { return ParseFloat(step.words[i], out); };
        switch (step.kind) {
            case ScriptStep::Kind::Stick: {
                float x = 0, y = 0;
                // The reads come before the range tests, so x, y and seconds are compared only
                // once all three have parsed.
                if (!number_at(0, x) || !number_at(1, y) || !number_at(2, step.seconds) || x < -1 || x > 1 ||
                    y < -1 || y > 1 || step.seconds < 0) {
                    return fail("expected stick X Y SECONDS with X and Y in -1..1");
                }
                break;
            }
            case ScriptStep::Kind::Keys:
            case ScriptStep::Kind::Wait:
            case ScriptStep::Kind::Until: {
                // The last word is the time. The minimum counts in kShapes ensure there is one, so
                // the index cannot wrap below zero.
                if (!number_at(step.words.size() - 1, step.seconds) || step.seconds < 0) {
                    return fail(std::string("expected ") + shape->usage +
                                " with SECONDS a number of 0 or more");
                }
                // Only words shrinks; quoted keeps its entry for the time and is one longer from
                // here on. In "until near Cart 1 * 5 2 30" the 30 goes into seconds and six words
                // remain for ValidCondition.
                step.words.pop_back();
                if (step.kind == ScriptStep::Kind::Until && !ValidCondition(step.words)) {
                    return fail(
                        "unknown condition; use active PATH, inactive PATH, text PATH \"TEXT\", "
                        "log \"LINE\", scene NAME, profile KEY VALUE, toggle PATH on|off, "
                        "advert none|interstitial|video|consent, near PATH X Y Z DISTANCE, still PATH, "
                        "facing PATH DEGREES TOLERANCE or slower PATH SPEED");
                }
                break;
            }
            case ScriptStep::Kind::Drive: {
                float v = 0;
                // Words 0 to 4 are the path and the four controls, 5 to 8 the two ends of the leg,
                // 9 the speed and 10 the time.
                for (size_t i = 5; i < 10; ++i) {
                    if (!number_at(i, v))
                        return fail(std::string("expected ") + shape->usage + " with numbers");
                }
                // Word 9 passed the loop above, so Number gives its real value here.
                if (!number_at(10, step.seconds) || step.seconds < 0 || Number(step.words[9]) < 0)
                    return fail(std::string("expected ") + shape->usage +
                                " with SPEED and SECONDS of 0 or more");
                step.words.pop_back();
                break;
            }
            case ScriptStep::Kind::Place: {
                float v = 0;
                // Only checks that the coordinates read as numbers; they stay in the step as text.
                for (size_t i = 1; i < 4; ++i) {
                    if (!number_at(i, v)) return fail("expected place PATH X Y Z with numbers");
                }
                break;
            }
            case ScriptStep::Kind::ExpectActive:
                if (step.words[1] != "true" && step.words[1] != "false")
                    return fail("expected true or false");
                break;
            case ScriptStep::Kind::ExpectToggle:
                if (step.words[1] != "on" && step.words[1] != "off") return fail("expected on or off");
                break;
            case ScriptStep::Kind::SetProfile: {
                int value = 0;
                const std::string& v = step.words[1];
                const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
                // Quotes choose the type: 5 must read as a whole number that fits an int, while
                // "5" is text and skips the check.
                if (!step.quoted[1] && (ec != std::errc() || ptr != v.data() + v.size()))
                    return fail(
                        "expected set-profile KEY VALUE with VALUE a whole number or a \"quoted text\"");
                break;
            }
            // The remaining steps need no more than the right number of arguments.
            default:
                break;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

// Checks the kind of file before opening it, reads it in pieces up to the limit, and parses it
// with the file name as label, so both file and line problems name the file.
engine::Result<Script> LoadScript(const std::string& file) {
    // A folder would read as an empty script and a device such as /dev/zero would never end.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status))
        return engine::Fail(file + ": cannot open the script: no such file");
    if (!std::filesystem::is_regular_file(status))
        return engine::Fail(file + ": the script is not a regular file");
    // Binary mode leaves the line ends as they are stored; SplitWords deals with the carriage
    // returns.
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Fail(file + ": cannot open the script");
    std::string text;
    char piece[1 << 16];
    // The last piece is usually short and makes read() fail, so gcount() keeps its bytes; the next
    // round reads nothing and ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<size_t>(in.gcount()));
        // Tested after each piece, so memory stays within the limit plus one piece of 64 KiB. A
        // file of exactly the limit passes.
        if (text.size() > kMaxScriptBytes) {
            return engine::Fail(file + ": the script is larger than " +
                                std::to_string(kMaxScriptBytes >> 20) + " MiB");
        }
    }
    // Reaching the end sets eof and fail but not bad, which marks a real read error.
    if (in.bad()) return engine::Fail(file + ": cannot read the script");
    return ParseScript(text, file);
}

}  // namespace app
