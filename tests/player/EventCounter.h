#pragma once
#include "platform/core/Event.h"

#include <vector>

namespace player_tests {

// Counts the raises of a parameterless event while it lives.
class EventCounter {
public:
    explicit EventCounter(engine::Event<>& event) : event_(event)
    {
        event_.Add(this, [counter = this] { ++counter->count; });
    }
    ~EventCounter() { event_.RemoveAll(this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int count = 0;

private:
    engine::Event<>& event_;
};

// Records the values a one-argument event was raised with.
template <class T>
class EventValues {
public:
    explicit EventValues(engine::Event<T>& event) : event_(event)
    {
        event_.Add(this, [values = this](T value) { values->values.push_back(value); });
    }
    ~EventValues() { event_.RemoveAll(this); }
    EventValues(const EventValues&) = delete;
    EventValues& operator=(const EventValues&) = delete;

    std::vector<T> values;

private:
    engine::Event<T>& event_;
};

} // namespace player_tests
