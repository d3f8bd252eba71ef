/*
 * Installs a log sink that copies each line into lines_ and, on destruction, replaces it with an
 * empty one, because the lambda holds this; both counts scan the stored lines afresh.
 */
#include "platform/core/LogCapture.h"

namespace engine {

LogCapture::LogCapture()
{
    Debug::SetSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Debug::SetSink({}); }

int LogCapture::Count(std::string_view fragment) const
{
    int count = 0;
    // Counts lines, not occurrences: a fragment found twice in one line adds one, and an empty
    // fragment matches every line.
    for (const Line& line : lines_)
        count += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

int LogCapture::Count(LogLevel level) const
{
    int count = 0;
    for (const Line& line : lines_)
        count += line.level == level ? 1 : 0;
    return count;
}

} // namespace engine
