/*
 * Turns an event into one JSON line and passes that same line, with the same time, to each sink in
 * turn. CustomEvent is the static way in and finds the service through the current world, while
 * FrameStart gives the sinks their regular Poll.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <ctime>

namespace engine {

void Analytics::Send(const AnalyticsEvent& event)
{
    const std::string line = event.ToJsonLine(LocalTime());
    for (const auto& sink : sinks_)
        sink->Send(line);
}

void Analytics::FrameStart()
{
    for (const auto& sink : sinks_)
        sink->Poll();
}

void Analytics::CustomEvent(const AnalyticsEvent& event)
{
    World* world = World::TryCurrent();
    if (Analytics* service = world ? world->GetSystem<Analytics>() : nullptr) {
        service->Send(event);
        return;
    }
    // Static, so one warning covers the whole process, whichever world or event comes later.
    static bool told = false;
    if (!told)
        Debug::LogWarning("Analytics: no analytics service; events are dropped (" + event.name + ")");
    told = true;
}

std::string Analytics::LocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own tm, where plain localtime would return a buffer shared between
    // threads.
    localtime_r(&now, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return std::string(text, length);
}

} // namespace engine
