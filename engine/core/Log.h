#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The engine's debug log: plain lines to stdout, also kept in memory for tests to read.
/// Process-wide, like the debug console it stands for.
class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    /// Lines kept since the last Clear(), oldest first, without the level prefix.
    static const std::vector<std::string>& Lines();
    static bool Contains(std::string_view line);
    static bool ContainsPrefix(std::string_view prefix);
    static size_t Count(std::string_view line);
    static void Clear();

    /// Tests silence stdout for expected error lines; lines are still kept.
    static void SetEcho(bool echo);
    static bool Echo();
    /// One extra observer of every line, called after the line is kept (the scripted-play runner
    /// watches for error lines through it). Setting one replaces the one before.
    static void SetObserver(std::function<void(LogLevel, std::string_view)> observer,
                            const void* owner = nullptr);
    /// Removes the observer if `owner` set it; a later owner's observer stays.
    static void ClearObserver(const void* owner);
};

/// Silences the log's stdout for a scope; lines are still kept in memory.
class QuietLog {
public:
    QuietLog() : previous_(Log::Echo()) { Log::SetEcho(false); }
    ~QuietLog() { Log::SetEcho(previous_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    bool previous_;
};

}  // namespace engine
