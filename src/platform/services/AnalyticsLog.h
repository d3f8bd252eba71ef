#pragma once
#include "platform/services/Analytics.h"

#include <string_view>

namespace engine {

class DataFolder;

// The embedded analytics service: every event appended as one JSON line to "analytics.jsonl"
// in the data folder, which must outlive it.
class AnalyticsLog final : public AnalyticsSink {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    explicit AnalyticsLog(DataFolder& folder) : folder_(folder) {}
    void Send(const std::string& line) override;

private:
    DataFolder& folder_;
};

} // namespace engine
