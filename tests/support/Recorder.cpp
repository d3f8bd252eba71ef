/*
 * Searches a CallLog from front to back for whole lines, so name and hook must both match exactly.
 */
#include "support/Recorder.h"

#include <algorithm>

namespace testing_support {

bool CallLog::Has(const std::string& line) const { return IndexOf(line) >= 0; }

// A repeated line gives the index of its earliest call.
int CallLog::IndexOf(const std::string& line) const
{
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

int CallLog::Count(const std::string& line) const
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

} // namespace testing_support
