/*
 * Collects named numbers and writes them out as one JSON object. Both Add overloads store a double
 * and a flag for the original type, and ToJsonLine reads the flag to choose an integer or a float
 * value. Add returns the event itself, so calls can be chained.
 */
#include "platform/services/AnalyticsEvent.h"

#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"

#include <cstdint>

namespace engine {

AnalyticsEvent& AnalyticsEvent::Add(std::string_view key, int value)
{
    // A double holds a 32-bit int exactly, so the cast back in ToJsonLine loses nothing.
    parameters.push_back({std::string(key), static_cast<double>(value), true});
    return *this;
}

AnalyticsEvent& AnalyticsEvent::Add(std::string_view key, float value)
{
    parameters.push_back({std::string(key), static_cast<double>(value), false});
    return *this;
}

std::string AnalyticsEvent::ToJsonLine(std::string_view localTime) const
{
    JsonValue values = JsonValue::Object();
    for (const Parameter& parameter : parameters)
        values.AddMember(parameter.key, parameter.integer ? JsonValue(static_cast<int64_t>(parameter.value))
                                                          : JsonValue(static_cast<float>(parameter.value)));
    JsonValue line = JsonValue::Object();
    line.AddMember("name", JsonValue(name));
    line.AddMember("parameters", std::move(values));
    line.AddMember("time", JsonValue(localTime));
    return WriteJson(line, -1);
}

} // namespace engine
