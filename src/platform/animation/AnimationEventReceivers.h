#pragma once
#include "platform/animation/AnimationEvent.h"
#include "platform/core/Delegate.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Where animation events go. Handlers added here by event name come first (a destroyed
// owner is never called; RemoveAll when disabled). An event none of them takes calls the
// operation of that name registered with the type registry, on the first object from the
// animated one up through its parents that has a component exposing it; the argument is
// the event's parameter of the kind the operation takes.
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

    // False when neither a handler nor a registered operation took the event.
    bool Dispatch(const AnimationEvent& event, GameObject& animated) const;

private:
    bool DispatchToHandlers(const AnimationEvent& event) const;

    struct Receiver {
        std::string functionName;
        Delegate<void()> plain;
        Delegate<void(const AnimationEvent&)> withArgument;
    };
    std::vector<Receiver> receivers_;
};

} // namespace engine
