#include "platform/core/Subscriptions.h"

#include "platform/core/Component.h"

namespace engine {

// The usual handful of a component's subscriptions fit from its creation: its first enable,
// even in the fight, allocates nothing.
constexpr size_t kFirstEntries = 4;

Subscriptions::Subscriptions(Component& owner, Until until) : owner_(owner), until_(until)
{
    entries_.reserve(kFirstEntries);
    owner_.Adopt(*this);
}

Subscriptions::~Subscriptions()
{
    RemoveAll();
    owner_.Release(*this);
}

void Subscriptions::RemoveAll()
{
    // Newest first, so an event subscribed twice loses its registrations in reverse order.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->eventOwner.serial == 0 || Object::Resolve(it->eventOwner))
            it->remove(it->event, it->delegate);
    entries_.clear();
}

} // namespace engine
