#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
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
    if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
    s.lines.emplace_back(line);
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
    State().lines.clear();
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
