#pragma once
#include "platform/core/Event.h"

#include <string_view>
#include <vector>

namespace testing_support {

// Names of static events in the order they were raised, kept without allocating per raise
// (the benchmarks count allocations). Stops watching when it goes, as the world's teardown
// still raises events.
struct EventLog {
    EventLog() { raised.reserve(kReserved); }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog();

    std::vector<const char*> raised; // the names given to Watch
    int Count(std::string_view name) const;
    void Watch(engine::Event<>& event, const char* name);

private:
    static constexpr size_t kReserved = 1024;
    std::vector<engine::Event<>*> watched_;
};

} // namespace testing_support
