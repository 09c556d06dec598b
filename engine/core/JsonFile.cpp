#include "engine/core/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Builds the document like the library's own parser, but keeps the JSON path of the value being read
/// and stops at the depth limit instead of nesting without bound. A failure is kept, not thrown.
class Builder {
public:
    Json root;
    std::optional<std::string> problem;  // set when parsing stopped
    std::string problemPath;
    size_t problemByte = 0;

    bool null() { return Value(nullptr); }
    bool boolean(bool v) { return Value(v); }
    bool number_integer(Json::number_integer_t v) { return Value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Value(v); }
    bool string(Json::string_t& v) { return Value(std::move(v)); }
    bool binary(Json::binary_t& v) { return Value(std::move(v)); }
    bool start_object(size_t) { return Open(Json::object()); }
    bool start_array(size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& k) {
        frames_.back().key = k;
        frames_.back().hasKey = true;
        return true;
    }

    bool parse_error(size_t byte, const std::string& token, const nlohmann::detail::exception& e) {
        if (e.id == 406) {
            problem = "number " + token + " is out of range";
            // Point at the number's first character rather than past its last.
            byte = byte >= token.size() ? byte - token.size() + 1 : byte;
        } else {
            // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ..." without
            // its prefix: the position is given as line and column below.
            std::string what = e.what();
            const size_t colon = what.find(": ", what.find("parse error"));
            problem = "bad JSON syntax: " + (colon == std::string::npos ? what : what.substr(colon + 2));
        }
        Stop(byte);
        return false;
    }

    /// Stops for nesting too deep; the caller finds where that is in the text.
    bool tooDeep = false;

private:
    struct Frame {
        Json* container;
        std::string key;  // of the member being read, in an object
        bool hasKey = false;
    };

    std::string Path() const {
        // Deep enough to place any real mistake; a runaway nesting needs no more to be recognised.
        constexpr size_t kShownLevels = 32;
        std::string path;
        for (size_t i = 0; i < frames_.size(); ++i) {
            if (i == kShownLevels) {
                path += "/...";
                break;
            }
            const Frame& f = frames_[i];
            if (f.container->is_array()) {
                // An open child is already the last element; else the next one is being read.
                const size_t size = f.container->size();
                AppendJsonPointerToken(path, std::to_string(i + 1 < frames_.size() ? size - 1 : size));
            } else if (f.hasKey) {
                AppendJsonPointerToken(path, f.key);
            }
        }
        return path.empty() ? "/" : path;
    }

    void Stop(size_t byte) {
        problemPath = Path();
        problemByte = byte;
    }

    Json* Place(Json&& v) {
        if (frames_.empty()) {
            root = std::move(v);
            return &root;
        }
        Frame& top = frames_.back();
        if (top.container->is_array()) {
            top.container->push_back(std::move(v));
            return &top.container->back();
        }
        Json& slot = (*top.container)[top.key];
        slot = std::move(v);
        return &slot;
    }

    void Done() {
        if (!frames_.empty()) frames_.back().hasKey = false;
    }

    bool Value(Json&& v) {
        Place(std::move(v));
        Done();
        return true;
    }

    bool Open(Json&& container) {
        if (static_cast<int>(frames_.size()) >= kMaxJsonDepth) {
            problem = "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            problemPath = Path();
            tooDeep = true;
            return false;
        }
        Json* placed = Place(std::move(container));
        frames_.push_back({placed, {}, false});
        return true;
    }

    bool Close() {
        frames_.pop_back();
        Done();
        return true;
    }

    std::vector<Frame> frames_;
};

/// The byte (counted from 1) of the bracket that nests one level deeper than allowed.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

std::string LineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

void AppendJsonPointerToken(std::string& path, std::string_view key) {
    path += '/';
    // Nearly every key has nothing to escape; a scene build appends tens of thousands of them.
    bool plain = true;
    for (char c : key) plain = plain && c != '~' && c != '/';
    if (plain) {
        path.append(key);
        return;
    }
    for (char c : key) {
        if (c == '~') {
            path += "~0";
        } else if (c == '/') {
            path += "~1";
        } else {
            path += c;
        }
    }
}

Result<Json> ParseJson(std::string_view text, const std::string& label) {
    Builder builder;
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        // The parser reports through the builder; this is only a guard for whatever else it may throw.
        return Fail("'" + label + "': cannot read it as JSON (" + e.what() + ")");
    }
    if (builder.tooDeep) builder.problemByte = TooDeepAt(text);
    if (builder.problem) {
        return Fail("'" + label + "': " + builder.problemPath + ": " + *builder.problem + " (" +
                    LineAndColumn(text, builder.problemByte) + ")");
    }
    return std::move(builder.root);
}

Result<Json> ReadJsonFile(const fs::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return Fail("cannot open '" + name + "': no such file");
    if (fs::is_directory(status)) return Fail("'" + name + "' is a folder, not a file");
    if (!fs::is_regular_file(status)) return Fail("'" + name + "' is not a regular file");
    if (fs::file_size(file, ec) > kMaxJsonFileBytes) {
        return Fail("'" + name + "' is larger than " + std::to_string(kMaxJsonFileBytes >> 20) + " MiB");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot open '" + name + "'");
    // Read in pieces, so a file that grows while it is read still meets the limit.
    std::string text;
    char piece[1 << 16];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxJsonFileBytes) {
            return Fail("'" + name + "' is larger than " + std::to_string(kMaxJsonFileBytes >> 20) + " MiB");
        }
    }
    if (in.bad()) return Fail("cannot read '" + name + "'");
    return ParseJson(text, name);
}

}  // namespace engine
