#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Error = 0, Warning = 1, Info = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log. Lines go to standard error (down to the configured level) and to every
// attached sink, whatever the level, so tests can read what the game reported.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Write(LogLevel level, std::string_view text);

    // A line nobody would read (below the console level, no sink attached) is not even formatted.
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) { Format(LogLevel::Error, f, std::forward<A>(args)...); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) { Format(LogLevel::Warning, f, std::forward<A>(args)...); }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... args) { Format(LogLevel::Info, f, std::forward<A>(args)...); }
    static bool IsRead(LogLevel level);

    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    static bool ParseLevel(std::string_view text, LogLevel& out);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void RemoveAllSinks();

private:
    template <class... A>
    static void Format(LogLevel level, fmt::format_string<A...> f, A&&... args) {
        if (IsRead(level)) Write(level, fmt::format(f, std::forward<A>(args)...));
    }
};

// Collects every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
