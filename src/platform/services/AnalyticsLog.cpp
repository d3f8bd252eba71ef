/*
 * Appends each event to the log file, adding the newline that ends its line.
 */
#include "platform/services/AnalyticsLog.h"

#include "platform/storage/DataFolder.h"

namespace engine {

void AnalyticsLog::Send(const std::string& line) { folder_.Append(kFileName, line + "\n"); }

} // namespace engine
