#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log. Game code writes its fixed messages here; tests capture them.
namespace Debug {

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Number of errors logged since start (or since ResetCounters); the autoplay summary reports it.
int ErrorCount();
void ResetCounters();

// Where log lines go besides the counters. Default: stderr for warnings and errors, and
// stdout for info when verbose. Replace with SetSink (tests); an empty sink restores the default.
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);
void SetVerbose(bool verbose);

} // namespace Debug
} // namespace engine
