/*
 * Sends each message through Write, which updates the error count and then picks the installed
 * sink or, without one, the console.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace engine::Debug {

namespace {

struct LogState {
    Sink sink;
    bool verbose = false;
    int errors = 0;
};

LogState& State()
{
    // Built on first use, so logging already works during another file's static initialisation.
    static LogState state;
    return state;
}

void DefaultSink(LogLevel level, std::string_view message)
{
    // Only this sink honours verbose; an installed one receives info lines regardless.
    if (level == LogLevel::Info && !State().verbose)
        return;
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
    // A string_view may lack a terminating zero, so the precision bounds the read.
    std::fprintf(stream, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

} // namespace

void Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    // Counted before the sink runs, so a sink calling ErrorCount sees this error included.
    if (level == LogLevel::Error)
        ++state.errors;
    if (state.sink)
        state.sink(level, message);
    else
        DefaultSink(level, message);
}

void Log(std::string_view message) { Write(LogLevel::Info, message); }
void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void LogError(std::string_view message) { Write(LogLevel::Error, message); }
int ErrorCount() { return State().errors; }
void ResetCounters() { State().errors = 0; }
void SetSink(Sink sink) { State().sink = std::move(sink); }
void SetVerbose(bool verbose) { State().verbose = verbose; }

} // namespace engine::Debug
