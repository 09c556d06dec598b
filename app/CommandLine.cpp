/*
 * Turns the argument words into an Options, or into one error text. ParseCommandLine walks the
 * words once by index; options with a required value fetch it through a shared lambda that also
 * moves the index on, and numbers go through ParseNumber. The loop stops at the first error, so
 * that is the one reported. Rules that involve two options are checked after the loop, which makes
 * them independent of the order on the command line.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {
namespace {

// Reads the whole text as a number of type T. std::from_chars takes no leading blank or plus sign,
// reports overflow through ec, and leaves ptr at the first unread character, so "12x" fails
// because ptr stops before end. An empty text fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* UsageText() {
    // Kept by hand beside the parser: a new option, default or range has to be changed in both
    // places.
    return "usage: errandcity [options]\n"
           "  --windowed            play in a window (default, 1280x720)\n"
           "  --fullscreen          play full screen\n"
           "  --size WxH            window size in pixels\n"
           "  --headless            no window and no drawing: the engine runs alone\n"
           "  --offscreen           draw without a display\n"
           "  --screenshot PATH     write a PNG of the last frame (or of --frames N) and exit\n"
           "  --frames N            stop after N frames\n"
           "  --autoplay [DAY]      play a day by itself; DAY-DAY plays several in a row\n"
           "  --day N               start the gameplay scene at day N (1 to 10)\n"
           "  --scene NAME          start with this scene instead of the splash\n"
           "  --script FILE         run a scripted play against the live game\n"
           "  --profile PATH        the saved profile file\n"
           "  --seed N              seed the shared random generator\n"
           "  --assets DIR          the assets folder\n"
           "  --settings FILE       the settings file (default: settings.json in the assets folder)\n"
           "  --help                this text\n";
}

engine::Result<Options> ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    std::string error;
    // Gives the word after the flag and steps i onto it, so the loop's own increment then passes
    // it. On failure it sets error, leaves i alone and returns null; callers need only skip their
    // assignment.
    auto value = [&](size_t& i, const std::string& flag) -> const std::string* {
        // Another option in the value's place means the value was forgotten. A single dash is let
        // through, so a negative number reaches the number check of its option.
        if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
            error = flag + " needs a value";
            return nullptr;
        }
        // An empty value would quietly mean the default (the player's own profile, the first scene).
        if (args[i + 1].empty()) {
            error = flag + " needs a value, not an empty one";
            return nullptr;
        }
        return &args[++i];
    };
    // Testing error here ends the walk after a failed option, so a later one cannot overwrite the
    // message.
    for (size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--windowed") {
            // The two flags are set as opposites, so the last of --windowed and --fullscreen wins.
            o.windowed = true;
            o.fullscreen = false;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
            o.windowed = false;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad option later in the line still gives an
            // error.
            o.help = true;
        } else if (a == "--size") {
            const std::string* v = value(i, a);
            // Leaves the whole loop; value() has already set the error.
            if (!v) break;
            const size_t x = v->find('x');
            int w = 0, h = 0;
            // "1280x720" splits at index 4 into 1280 and 720. A second x, as in "800x600x2",
            // leaves "600x2" for the height, which does not read as a whole number.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) ||
                !ParseNumber(v->substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--size wants WxH with each side from 64 to 16384, got '" + *v + "'";
                break;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--screenshot") {
            if (const std::string* v = value(i, a)) o.screenshot = *v;
        } else if (a == "--profile") {
            if (const std::string* v = value(i, a)) o.profile = *v;
        } else if (a == "--scene") {
            if (const std::string* v = value(i, a)) o.scene = *v;
        } else if (a == "--script") {
            if (const std::string* v = value(i, a)) o.script = *v;
        } else if (a == "--assets") {
            if (const std::string* v = value(i, a)) o.assets = *v;
        } else if (a == "--settings") {
            if (const std::string* v = value(i, a)) o.settings = *v;
        } else if (a == "--seed") {
            const std::string* v = value(i, a);
            // Being unsigned, this refuses a minus sign: std::from_chars accepts one for signed
            // types only.
            unsigned seed = 0;
            if (v && !ParseNumber(*v, seed)) error = "--seed wants a whole number, got '" + *v + "'";
            if (v && error.empty()) o.seed = seed;
        } else if (a == "--frames") {
            const std::string* v = value(i, a);
            long frames = 0;
            // 0 is refused because Run passes 0 to the frame loop when --frames is absent.
            if (v && (!ParseNumber(*v, frames) || frames < 1))
                error = "--frames wants a count of 1 or more, got '" + *v + "'";
            if (v && error.empty()) o.frames = frames;
        } else if (a == "--day") {
            const std::string* v = value(i, a);
            int day = 0;
            if (v && (!ParseNumber(*v, day) || day < 1 || day > 10))
                error = "--day wants a day from 1 to 10, got '" + *v + "'";
            if (v && error.empty()) o.day = day;
        } else if (a == "--autoplay") {
            o.autoplay = true;
            // The day is optional here, so value() does not fit: the next word is taken unless it
            // starts with "--", and without one autoplayDay stays at its 0.
            if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                const std::string& days = args[i + 1];
                const size_t dash = days.find('-');
                int first = 0, last = 0;
                // One day sets both ends through the comma expression, so "3" gives 3 and 3, and
                // "3-5" gives 3 and 5.
                const bool read = dash == std::string::npos ? ParseNumber(days, first) && (last = first, true)
                                                            : ParseNumber(days.substr(0, dash), first) &&
                                                                  ParseNumber(days.substr(dash + 1), last);
                // With first at least 1, last at most 10 and first not above last, both ends lie
                // in 1 to 10; "5-3" fails the last test.
                if (!read || first < 1 || last > 10 || first > last) {
                    error = "--autoplay takes a day from 1 to 10 or a range such as 1-10, got '" + days + "'";
                    break;
                }
                o.autoplayDay = first;
                o.autoplayLastDay = last;
                // Passes the day word, which was only peeked at above.
                ++i;
            }
        } else {
            error = "unknown option '" + a + "'";
        }
    }
    if (error.empty() && o.headless && o.offscreen) error = "--headless and --offscreen exclude each other";
    if (error.empty() && o.headless && !o.screenshot.empty())
        error = "--screenshot needs drawing; use --offscreen";
    if (!error.empty()) return engine::Fail(std::move(error));
    return o;
}

}  // namespace app
