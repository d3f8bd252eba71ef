#pragma once
#include "platform/core/CallbackList.h"

#include <algorithm>
#include <vector>

namespace engine {

// The callbacks of a widget that announces a value (a slider's new value, a toggle's
// state). Designer calls live in an ordinary CallbackList (so designer data reads them as
// any other) and those wired without an argument of their own receive the value; listeners
// added in code receive it as their parameter. On invoke, designer calls run first, then
// code listeners in the order added. Changes during an invoke follow CallbackList's rules.
template <class T>
class ValueCallbackList {
public:
    template <class O, class C>
    void AddListener(O* owner, void (C::*method)(T))
    {
        listeners_.push_back({Delegate<void(T)>::Bind(owner, method), false});
    }
    template <class O, class F>
    void AddListener(O* owner, F callable)
    {
        listeners_.push_back({Delegate<void(T)>::Bind(owner, callable), false});
    }
    template <class O, class C>
    void RemoveListener(O* owner, void (C::*method)(T))
    {
        Remove(Delegate<void(T)>::Bind(owner, method));
    }
    template <class O, class F>
    void RemoveListener(O* owner, F callable)
    {
        Remove(Delegate<void(T)>::Bind(owner, callable));
    }
    // Removes the listeners added in code; designer calls stay.
    void RemoveAllListeners()
    {
        for (Listener& listener : listeners_)
            listener.removed = true;
        Compact();
    }

    CallbackList& designerCalls() { return designerCalls_; }

    void Invoke(T value)
    {
        designerCalls_.Invoke(CallArgument{value});
        ++invoking_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].removed)
                continue;
            const Delegate<void(T)> listener = listeners_[i].listener;
            if (listener.IsAlive())
                listener.Invoke(value);
        }
        --invoking_;
        Compact();
    }

    int Count() const
    {
        const auto live = std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.removed; });
        return static_cast<int>(live) + designerCalls_.Count();
    }

private:
    struct Listener {
        Delegate<void(T)> listener;
        bool removed;
    };
    void Remove(const Delegate<void(T)>& listener)
    {
        for (Listener& entry : listeners_) {
            if (!entry.removed && entry.listener == listener) {
                entry.removed = true;
                break;
            }
        }
        Compact();
    }
    void Compact()
    {
        if (invoking_ == 0)
            std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    }

    CallbackList designerCalls_;
    std::vector<Listener> listeners_;
    int invoking_ = 0;
};

} // namespace engine
