/*
 * Sends a line to standard error when the console level admits it, and to the attached sinks
 * whatever its level. The sinks sit in one process-wide map keyed by id. LogCapture is such a sink
 * for as long as it lives, and its searches run over the lines it gathered.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
LogLevel g_consoleLevel = LogLevel::Warning;
std::map<int, Log::Sink>& Sinks() {
    static std::map<int, Log::Sink> sinks;
    return sinks;
}
int g_nextSink = 0;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Lower values are more severe: at the default Warning (1), Error (0) and Warning are printed
    // and Info (2) is not.
    if (level <= g_consoleLevel) {
        // A string_view need not end in a zero, so the precision bounds what is read.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (Sinks().empty()) return;
    LogLine line{level, std::string(text)};
    auto sinks = Sinks();  // a sink may detach itself while it runs
    for (auto& [id, sink] : sinks) sink(line);
}

bool Log::IsRead(LogLevel level) { return level <= g_consoleLevel || !Sinks().empty(); }

void Log::SetConsoleLevel(LogLevel level) { g_consoleLevel = level; }
LogLevel Log::ConsoleLevel() { return g_consoleLevel; }

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    // An unknown word leaves out as it was.
    if (text == "error") out = LogLevel::Error;
    else if (text == "warning") out = LogLevel::Warning;
    else if (text == "info") out = LogLevel::Info;
    else return false;
    return true;
}

int Log::AddSink(Sink sink) {
    // The counter is not set back when sinks are removed, so an old id does not name a later sink.
    int id = ++g_nextSink;
    Sinks()[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) { Sinks().erase(id); }

void Log::RemoveAllSinks() { Sinks().clear(); }

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(std::string_view text) const {
    size_t n = 0;
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
