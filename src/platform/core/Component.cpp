/*
 * Passes a component's requests on to the world of its game object, which does the enabling and
 * runs the coroutines and delayed calls. What is handled here is the linked list of subscription
 * sets, threaded through the sets themselves: Adopt puts a set at the front, Release unlinks it,
 * and disabling empties those scoped to the enabled state.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Subscriptions.h"
#include "platform/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::Adopt(Subscriptions& set)
{
    set.next_ = subscriptions_;
    subscriptions_ = &set;
}

void Component::Release(Subscriptions& set)
{
    // Walks the links rather than the sets, so unlinking the first set needs no special case; a
    // set that is not in the list changes nothing.
    for (Subscriptions** link = &subscriptions_; *link; link = &(*link)->next_) {
        if (*link == &set) {
            *link = set.next_;
            return;
        }
    }
}

void Component::RemoveSubscriptionsUntilDisabled()
{
    for (Subscriptions* set = subscriptions_; set; set = set->next_)
        if (set->until() == Subscriptions::Until::Disabled)
            set->RemoveAll();
}

void Component::SetEnabled(bool enabled) { gameObject_->world().SetEnabled(*this, enabled); }
Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

CoroutineHandle Component::StartCoroutine(Coroutine routine)
{
    if (!gameObject_->activeInHierarchy() || IsDestroyed()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + gameObject_->name() +
                          "' is inactive");
        // The refused routine never ran, since coroutines start suspended; its frame is destroyed
        // with the parameter.
        return {};
    }
    return world().coroutines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) { world().coroutines().Stop(handle); }
void Component::StopAllCoroutines() { world().coroutines().StopAll(*this); }

void Component::Schedule(Method method, float delay, float repeat)
{
    // Invoke passes -1 for a single call and InvokeRepeating turns any rate not above 0 into 0, so
    // a rate of -2 arrives here as 0 and is refused.
    if (repeat == 0.0f) {
        Debug::LogError("InvokeRepeating needs a repeat rate above 0");
        return;
    }
    world().ScheduleCall(*this, method, delay, repeat);
}

void Component::Cancel(Method method) { world().CancelCalls(*this, method); }
bool Component::Pending(Method method) const { return world().HasPendingCall(*this, method); }

} // namespace engine
