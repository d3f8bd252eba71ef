/*
 * Subscribes to events and stores a name at each raise; watched_ keeps the events so that the
 * destructor can unsubscribe from them.
 */
#include "support/rig/EventLog.h"

#include <algorithm>

namespace testing_support {

int EventLog::Count(std::string_view name) const
{
    // The string_view makes this compare characters, not pointers.
    return static_cast<int>(std::count_if(raised.begin(), raised.end(), [name](const char* each) { return name == each; }));
}

EventLog::~EventLog()
{
    for (engine::Event<>* event : watched_)
        event->RemoveAll(this);
}

void EventLog::Watch(engine::Event<>& event, const char* name)
{
    watched_.push_back(&event);
    struct Entry {
        EventLog* log;
        const char* name;
    };
    static_assert(sizeof(Entry) <= 2 * sizeof(void*));
    // The pointer is stored, not the text, so name must outlive the log.
    event.Add(this, [entry = Entry{this, name}] { entry.log->raised.push_back(entry.name); });
}

} // namespace testing_support
