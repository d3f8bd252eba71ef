#include "platform/animation/AnimationEventReceivers.h"

namespace engine {

void AnimationEventReceivers::RemoveAll(const void* owner)
{
    std::erase_if(receivers_, [owner](const Receiver& r) { return r.plain.owner() == owner || r.withArgument.owner() == owner; });
}

bool AnimationEventReceivers::Dispatch(const AnimationEvent& event) const
{
    bool taken = false;
    // By index: a receiver may register more while it runs.
    for (size_t i = 0; i < receivers_.size(); ++i) {
        if (receivers_[i].functionName != event.functionName)
            continue;
        const Delegate<void()> plain = receivers_[i].plain;
        const Delegate<void(const AnimationEvent&)> withArgument = receivers_[i].withArgument;
        if (plain.IsAlive()) {
            plain.Invoke();
            taken = true;
        } else if (withArgument.IsAlive()) {
            withArgument.Invoke(event);
            taken = true;
        }
    }
    return taken;
}

} // namespace engine
