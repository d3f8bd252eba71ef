#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace slowfire {

// An event of another component, as a HUD element follows it: the element's handler stays
// subscribed until Stop, until the element goes, or until the owner goes (its event goes
// with it, so nothing is removed then).
template <class... Args>
class FollowedEvent {
public:
    using Changed = engine::Event<Args...>;

    FollowedEvent() = default;
    FollowedEvent(const FollowedEvent&) = delete;
    FollowedEvent& operator=(const FollowedEvent&) = delete;
    ~FollowedEvent() { Stop(); }

    template <class Follower>
    void Follow(engine::Component& owner, Changed& changed, Follower* follower, void (Follower::*update)(Args...))
    {
        Stop();
        owner_ = &owner;
        changed_ = &changed;
        handler_ = Changed::Handler::Bind(follower, update);
        changed.AddDelegate(handler_);
    }

    void Stop()
    {
        if (owner_ && changed_)
            changed_->RemoveDelegate(handler_);
        owner_.Reset();
        changed_ = nullptr;
    }

    engine::Component* owner() const { return owner_.Get(); }

private:
    engine::Handle<engine::Component> owner_;
    Changed* changed_ = nullptr;
    typename Changed::Handler handler_;
};

// The (current, maximum, change) value a bar follows.
using FollowedValue = FollowedEvent<float, float, float>;

} // namespace slowfire
