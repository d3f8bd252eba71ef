#pragma once
#include "platform/core/Event.h"

#include <cstdint>

namespace bench {

// Counts the raises of an event for as long as it lives: the shots, hits or swaps a
// benchmark reports as its work.
template <class... Args>
class EventTally {
public:
    explicit EventTally(engine::Event<Args...>& event) : event_(event) { event.Add(this, &EventTally::OnRaised); }
    ~EventTally() { event_.RemoveAll(this); }
    EventTally(const EventTally&) = delete;
    EventTally& operator=(const EventTally&) = delete;

    int64_t count = 0;

private:
    void OnRaised(Args...) { ++count; }
    engine::Event<Args...>& event_;
};

} // namespace bench
