/*
 * Runs an ordered list of calls that may change while it runs. Removing only marks an entry;
 * Compact erases the marked ones once no Invoke is in progress, so the indexes of outer and nested
 * invokes stay valid.
 */
#include "platform/core/CallbackList.h"

#include <algorithm>

namespace engine {

void CallbackList::Invoke(const CallArgument& dynamicArgument)
{
    ++invoking_;
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].removed)
            continue;
        if (calls_[i].listener) {
            // Called through a copy: a listener that adds a call may make the vector reallocate,
            // which would destroy the stored delegate while it runs.
            const Delegate<void()> listener = calls_[i].listener;
            if (listener.IsAlive())
                listener.Invoke();
        } else if (calls_[i].operation.IsAlive()) {
            const Operation operation = calls_[i].operation;
            const bool dynamic = std::holds_alternative<std::monostate>(calls_[i].argument);
            const CallArgument argument = dynamic ? dynamicArgument : calls_[i].argument;
            operation.Invoke(argument);
        }
    }
    --invoking_;
    Compact();
}

int CallbackList::Count() const
{
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.removed; }));
}

void CallbackList::Remove(const Delegate<void()>& listener)
{
    // Marks the first live match only, so a listener added twice takes two removals.
    for (Call& call : calls_) {
        if (!call.removed && call.listener == listener) {
            call.removed = true;
            break;
        }
    }
    Compact();
}

void CallbackList::RemoveAllListeners()
{
    for (Call& call : calls_)
        if (call.listener)
            call.removed = true;
    Compact();
}

void CallbackList::Clear()
{
    for (Call& call : calls_)
        call.removed = true;
    Compact();
}

void CallbackList::Compact()
{
    // While an invoke is running this does nothing; the outermost one calls it again when it ends.
    if (invoking_ == 0)
        std::erase_if(calls_, [](const Call& c) { return c.removed; });
}

} // namespace engine
