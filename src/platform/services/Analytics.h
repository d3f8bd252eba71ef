#pragma once
#include "platform/core/WorldSystem.h"
#include "platform/services/AnalyticsEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where analytics events go: the file log, a sender to a collecting server.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // 'line' is the event as one JSON line (AnalyticsEvent::ToJsonLine), without its newline.
    virtual void Send(const std::string& line) = 0;
    // On the main thread once a frame: faults met in the background are logged here.
    virtual void Poll() {}
};

// The analytics service of a world: each custom event is stamped with the local time and
// handed to every sink, in the order they were added. Game code reports through
// CustomEvent; with no service in the world the event is dropped, logged once.
class Analytics final : public WorldSystem {
public:
    void AddSink(std::unique_ptr<AnalyticsSink> sink) { sinks_.push_back(std::move(sink)); }
    void Send(const AnalyticsEvent& event);
    void FrameStart() override;

    // Through the current world's service.
    static void CustomEvent(const AnalyticsEvent& event);
    // "2025-01-31T23:59:59", the machine's local time now.
    static std::string LocalTime();

private:
    std::vector<std::unique_ptr<AnalyticsSink>> sinks_;
};

} // namespace engine
