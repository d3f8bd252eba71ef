#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One custom analytics event: a name and named numbers, in the order they were added. A
// parameter is an integer or a float; a report may carry none.
struct AnalyticsEvent {
    struct Parameter {
        std::string key;
        double value = 0.0;
        bool integer = true;
    };

    std::string name;
    std::vector<Parameter> parameters;

    AnalyticsEvent& Add(std::string_view key, int value);
    AnalyticsEvent& Add(std::string_view key, float value);

    // {"name": ..., "parameters": {key: value, ...}, "time": "2025-01-31T23:59:59"}, one line.
    std::string ToJsonLine(std::string_view localTime) const;
};

} // namespace engine
