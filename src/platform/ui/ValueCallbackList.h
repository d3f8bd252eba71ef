#pragma once
#include "platform/core/CallbackList.h"

#include <algorithm>
#include <vector>

namespace engine {

// A CallbackList whose invoke carries a value (a slider's new value, a toggle's state):
// code listeners receive it as their argument, and designer calls made without an
// argument of their own receive it as theirs. Same rules as CallbackList for changes
// during an invoke and for destroyed targets.
template <class T>
class ValueCallbackList {
public:
    using Operation = CallbackList::Operation;

    template <class O, class C>
    void AddListener(O* owner, void (C::*method)(T))
    {
        calls_.push_back({Delegate<void(T)>::Bind(owner, method), {}, {}, false});
    }
    template <class O, class F>
    void AddListener(O* owner, F callable)
    {
        calls_.push_back({Delegate<void(T)>::Bind(owner, callable), {}, {}, false});
    }
    void AddCall(const Operation& operation, CallArgument argument)
    {
        calls_.push_back({{}, operation, std::move(argument), false});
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
        for (Call& call : calls_)
            call.removed = call.removed || static_cast<bool>(call.listener);
        Compact();
    }

    void Invoke(T value)
    {
        ++invoking_;
        const size_t count = calls_.size();
        for (size_t i = 0; i < count; ++i) {
            if (calls_[i].removed)
                continue;
            if (calls_[i].listener) {
                const Delegate<void(T)> listener = calls_[i].listener;
                if (listener.IsAlive())
                    listener.Invoke(value);
            } else if (calls_[i].operation.IsAlive()) {
                const Operation operation = calls_[i].operation;
                const bool passValue = std::holds_alternative<std::monostate>(calls_[i].argument);
                operation.Invoke(passValue ? CallArgument{value} : CallArgument{calls_[i].argument});
            }
        }
        --invoking_;
        Compact();
    }

    int Count() const
    {
        return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.removed; }));
    }

private:
    struct Call {
        Delegate<void(T)> listener;
        Operation operation;
        CallArgument argument;
        bool removed;
    };
    void Remove(const Delegate<void(T)>& listener)
    {
        for (Call& call : calls_) {
            if (!call.removed && call.listener == listener) {
                call.removed = true;
                break;
            }
        }
        Compact();
    }
    void Compact()
    {
        if (invoking_ == 0)
            std::erase_if(calls_, [](const Call& c) { return c.removed; });
    }

    std::vector<Call> calls_;
    int invoking_ = 0;
};

} // namespace engine
