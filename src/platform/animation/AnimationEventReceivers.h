#pragma once
#include "platform/animation/AnimationEvent.h"
#include "platform/core/Delegate.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The operations that components expose to animation events, by event name. A component
// registers its own (or its children's animator asks it to) when it is enabled and removes
// them with RemoveAll when disabled; a destroyed owner is never called.
class AnimationEventReceivers {
public:
    template <class T, class C>
    void Add(std::string_view functionName, T* owner, void (C::*method)())
    {
        receivers_.push_back({std::string(functionName), Delegate<void()>::Bind(owner, method), {}});
    }
    template <class T, class C>
    void Add(std::string_view functionName, T* owner, void (C::*method)(const AnimationEvent&))
    {
        receivers_.push_back({std::string(functionName), {}, Delegate<void(const AnimationEvent&)>::Bind(owner, method)});
    }
    void RemoveAll(const void* owner);

    // Calls every live receiver of the event's name; false when nobody took it.
    bool Dispatch(const AnimationEvent& event) const;

private:
    struct Receiver {
        std::string functionName;
        Delegate<void()> plain;
        Delegate<void(const AnimationEvent&)> withArgument;
    };
    std::vector<Receiver> receivers_;
};

} // namespace engine
