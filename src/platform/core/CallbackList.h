#pragma once
#include "platform/core/Delegate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

// The optional argument of a designer-wired call.
using CallArgument = std::variant<std::monostate, bool, int, float, std::string, Handle<GameObject>>;

// A designer-wired callback list: an ordered list of calls, each a public operation of a
// component with an optional argument, plus listeners added in code. Invoked in order; it may
// be changed while it is being invoked (a removed call is skipped, an added one waits for the
// next invoke). Calls whose target was destroyed are skipped.
class CallbackList {
public:
    using Operation = Delegate<void(const CallArgument&)>;

    template <class T, class C>
    void AddListener(T* owner, void (C::*method)())
    {
        calls_.push_back({Delegate<void()>::Bind(owner, method), {}, {}, false});
    }
    template <class T, class F>
    void AddListener(T* owner, F callable)
    {
        calls_.push_back({Delegate<void()>::Bind(owner, callable), {}, {}, false});
    }
    // A designer call: 'operation' receives 'argument' when invoked.
    void AddCall(const Operation& operation, CallArgument argument)
    {
        calls_.push_back({{}, operation, std::move(argument), false});
    }

    template <class T, class C>
    void RemoveListener(T* owner, void (C::*method)())
    {
        Remove(Delegate<void()>::Bind(owner, method));
    }
    template <class T, class F>
    void RemoveListener(T* owner, F callable)
    {
        Remove(Delegate<void()>::Bind(owner, callable));
    }
    // Removes the listeners added in code; designer calls stay, as with the editor's lists.
    void RemoveAllListeners();
    void Clear();

    void Invoke() { Invoke(CallArgument{}); }
    // Designer calls stored without an argument of their own receive 'dynamicArgument'
    // (a slider's new value); the others keep theirs.
    void Invoke(const CallArgument& dynamicArgument);
    int Count() const;
    bool empty() const { return Count() == 0; }

private:
    struct Call {
        Delegate<void()> listener;
        Operation operation;
        CallArgument argument;
        bool removed;
    };
    void Remove(const Delegate<void()>& listener);
    void Compact();

    std::vector<Call> calls_;
    int invoking_ = 0;
};

} // namespace engine
