#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace slowfire {

// The (current, maximum, change) value of another component, as a bar follows it: the bar's
// handler stays subscribed to the owner's event until Stop, until the bar goes, or until the
// owner goes (its event goes with it, so nothing is removed then).
class FollowedValue {
public:
    using Changed = engine::Event<float, float, float>;

    FollowedValue() = default;
    FollowedValue(const FollowedValue&) = delete;
    FollowedValue& operator=(const FollowedValue&) = delete;
    ~FollowedValue() { Stop(); }

    template <class Bar>
    void Follow(engine::Component& owner, Changed& changed, Bar* bar, void (Bar::*update)(float, float, float))
    {
        Stop();
        owner_ = &owner;
        changed_ = &changed;
        handler_ = Changed::Handler::Bind(bar, update);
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
    Changed::Handler handler_;
};

} // namespace slowfire
