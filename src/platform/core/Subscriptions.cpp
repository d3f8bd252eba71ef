#include "platform/core/Subscriptions.h"

#include "platform/core/Component.h"

namespace engine {

Subscriptions::Subscriptions(Component& owner, Until until) : owner_(owner), until_(until)
{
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
