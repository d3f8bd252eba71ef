/*
 * Delivers an animation event by its function name, trying two routes in turn. Handlers registered
 * here run first, and only if no live one matched does the search climb from the animated object
 * through its parents for a component type that exposes the operation.
 */
#include "platform/animation/AnimationEventReceivers.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

#include <typeindex>

namespace engine {

namespace {

const OperationInfo* FindExposed(const TypeRegistry& types, const GameObject& object, std::string_view name)
{
    for (const auto& component : object.components()) {
        if (component->IsDestroyed())
            continue;
        const Component& receiver = *component;
        // typeid on a reference to the component yields its runtime type, which is the key of the
        // registry lookup.
        const ComponentType* type = types.FindComponent(std::type_index(typeid(receiver)));
        if (const OperationInfo* operation = type ? types.FindOperation(*type, name) : nullptr)
            return operation;
    }
    return nullptr;
}

CallArgument ArgumentFor(const OperationInfo& operation, const AnimationEvent& event)
{
    switch (operation.argument) {
    case ArgumentKind::None: return {};
    case ArgumentKind::Bool: return event.intParameter != 0;
    case ArgumentKind::Int: return event.intParameter;
    case ArgumentKind::Float: return event.floatParameter;
    case ArgumentKind::String: return event.stringParameter;
    // An event carries no object parameter, so such an operation receives an empty handle.
    case ArgumentKind::Object: return Handle<GameObject>();
    }
    return {};
}

} // namespace

void AnimationEventReceivers::RemoveAll(const void* owner)
{
    std::erase_if(receivers_, [owner](const Receiver& r) { return r.plain.owner() == owner || r.withArgument.owner() == owner; });
}

bool AnimationEventReceivers::Dispatch(const AnimationEvent& event, GameObject& animated) const
{
    if (DispatchToHandlers(event))
        return true;
    const TypeRegistry& types = TypeRegistry::Global();
    for (Transform* at = &animated.transform(); at; at = at->parent()) {
        // The nearest object exposing the name ends the search: the result of its call is
        // returned, even if false, and no parent is tried.
        if (const OperationInfo* operation = FindExposed(types, at->gameObject(), event.functionName))
            return types.Call(at->gameObject(), event.functionName, ArgumentFor(*operation, event));
    }
    return false;
}

bool AnimationEventReceivers::DispatchToHandlers(const AnimationEvent& event) const
{
    bool taken = false;
    // By index: a receiver may register more while it runs.
    for (size_t i = 0; i < receivers_.size(); ++i) {
        if (receivers_[i].functionName != event.functionName)
            continue;
        // Copied because a handler that registers another may make the vector reallocate while the
        // call is running.
        const Delegate<void()> plain = receivers_[i].plain;
        const Delegate<void(const AnimationEvent&)> withArgument = receivers_[i].withArgument;
        // Every live match runs, not just the first; one whose owner is gone does not count as
        // taking the event.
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
