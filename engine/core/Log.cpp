#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
    std::vector<std::string> spare;  ///< texts made ahead (and kept from cleared lines) to write lines into
    bool echo = true;
    std::function<void(LogLevel, std::string_view)> observer;
    const void* observerOwner = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

// A test run or a long autoplay must not grow the sink without bound.
constexpr size_t kMaxKeptLines = 100000;
// Made ahead with the first line, so that steady frames that log (a pedestrian's cycle) take nothing from
// the heap: room for this many lines, and this many texts of this many characters to write them into.
constexpr size_t kReservedLines = 16384;
constexpr size_t kSpareTexts = 4096;
constexpr size_t kSpareChars = 80;

void MakeRoom(LogState& s) {
    if (s.lines.capacity() > 0) return;
    s.lines.reserve(kReservedLines);
    s.spare.reserve(kSpareTexts);
    for (size_t i = 0; i < kSpareTexts; ++i) s.spare.emplace_back().reserve(kSpareChars);
}

void Keep(LogState& s, std::vector<std::string>::iterator from, std::vector<std::string>::iterator to) {
    for (auto it = from; it != to && s.spare.size() < kSpareTexts; ++it) s.spare.push_back(std::move(*it));
}

}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    MakeRoom(s);
    if (s.lines.size() >= kMaxKeptLines) {
        Keep(s, s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
    }
    std::string text;
    if (!s.spare.empty()) {
        text = std::move(s.spare.back());
        s.spare.pop_back();
    }
    text.assign(line);
    s.lines.push_back(std::move(text));
    if (s.echo) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        const char* prefix = level == LogLevel::Info      ? ""
                             : level == LogLevel::Warning ? "warning: "
                                                          : "error: ";
        std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        std::fflush(out);
    }
    if (s.observer) s.observer(level, line);
}

const std::vector<std::string>& Log::Lines() {
    return State().lines;
}

bool Log::Contains(std::string_view line) {
    return Count(line) > 0;
}

bool Log::ContainsPrefix(std::string_view prefix) {
    const auto& lines = State().lines;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.starts_with(prefix); });
}

size_t Log::Count(std::string_view line) {
    const auto& lines = State().lines;
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

void Log::Clear() {
    LogState& s = State();
    Keep(s, s.lines.begin(), s.lines.end());
    s.lines.clear();
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}
bool Log::Echo() {
    return State().echo;
}
void Log::SetObserver(std::function<void(LogLevel, std::string_view)> observer, const void* owner) {
    State().observer = std::move(observer);
    State().observerOwner = owner;
}

void Log::ClearObserver(const void* owner) {
    LogState& s = State();
    if (s.observerOwner != owner) return;
    s.observer = nullptr;
    s.observerOwner = nullptr;
}

}  // namespace engine
