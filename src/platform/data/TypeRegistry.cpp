/*
 * Keeps the registered component and asset classes, and finds and calls component operations by
 * name. Component lookups go through two maps over the entries that components_ owns, while assets
 * are scanned in a list. FindOperation climbs from a type through its bases; Call uses it at once
 * for a whole object, and Bind packs an operation found earlier with its target for a later call.
 * Both ways test the argument with Fits before invoking.
 */
#include "platform/data/TypeRegistry.h"

#include "platform/core/Asset.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

namespace registration {
// Kinds must match exactly, with no conversion: an int 3 does not fit Float. None accepts whatever
// is passed.
bool Fits(ArgumentKind kind, const CallArgument& argument)
{
    switch (kind) {
    case ArgumentKind::None: return true;
    case ArgumentKind::Bool: return std::holds_alternative<bool>(argument);
    case ArgumentKind::Int: return std::holds_alternative<int>(argument);
    case ArgumentKind::Float: return std::holds_alternative<float>(argument);
    case ArgumentKind::String: return std::holds_alternative<std::string>(argument);
    case ArgumentKind::Object: return std::holds_alternative<Handle<GameObject>>(argument);
    }
    return false;
}
} // namespace registration

namespace {
// Every component offers SetEnabled(bool) to designer-wired calls.
const OperationInfo kSetEnabled = [] {
    OperationInfo operation;
    operation.name = "SetEnabled";
    operation.argument = ArgumentKind::Bool;
    operation.invoke = [](Component& target, const OperationInfo&, const CallArgument& argument) {
        // std::get throws on any other alternative, so callers check Fits first.
        target.SetEnabled(std::get<bool>(argument));
    };
    return operation;
}();
} // namespace

TypeRegistry& TypeRegistry::Global()
{
    static TypeRegistry registry;
    return registry;
}

ComponentType* TypeRegistry::AddComponentType(std::unique_ptr<ComponentType> type)
{
    // The class is compared before the name, so registering it again yields the first entry
    // instead of a name clash; the new one is dropped.
    if (const auto same = componentsByType_.find(type->type); same != componentsByType_.end())
        return same->second;
    if (componentsByName_.count(type->name)) {
        Debug::LogError("Component type name '" + type->name + "' is registered for two classes");
        return nullptr;
    }
    ComponentType* added = components_.emplace_back(std::move(type)).get();
    // The key is a view of the entry's own name, which stays in place when components_ grows
    // because only the unique_ptr moves.
    componentsByName_[added->name] = added;
    componentsByType_[added->type] = added;
    return added;
}

void TypeRegistry::AddAssetType(std::unique_ptr<AssetType> type)
{
    for (const auto& existing : assets_) {
        if (existing->type == type->type)
            return;
        if (existing->name == type->name) {
            Debug::LogError("Asset type name '" + type->name + "' is registered for two classes");
            return;
        }
    }
    assets_.push_back(std::move(type));
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const
{
    const auto found = componentsByName_.find(name);
    return found == componentsByName_.end() ? nullptr : found->second;
}

const ComponentType* TypeRegistry::FindComponent(std::type_index type) const
{
    const auto found = componentsByType_.find(type);
    return found == componentsByType_.end() ? nullptr : found->second;
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const
{
    for (const auto& type : assets_)
        if (type->name == name)
            return type.get();
    return nullptr;
}

const AssetType* TypeRegistry::FindAsset(std::type_index type) const
{
    for (const auto& entry : assets_)
        if (entry->type == type)
            return entry.get();
    return nullptr;
}

const OperationInfo* TypeRegistry::FindOperation(const ComponentType& type, std::string_view name) const
{
    // A base equal to the type itself ends the chain, and so does one that is not registered. The
    // nearest match wins, so a class can replace an operation of its base, or SetEnabled.
    for (const ComponentType* t = &type; t; t = t->base == t->type ? nullptr : FindComponent(t->base)) {
        const auto found = std::find_if(t->operations.begin(), t->operations.end(),
                                        [name](const OperationInfo& op) { return op.name == name; });
        if (found != t->operations.end())
            return &*found;
    }
    return name == kSetEnabled.name ? &kSetEnabled : nullptr;
}

namespace {
// A delegate stores its callable by copying bytes, so it must be default-constructible.
struct BoundOperation {
    const OperationInfo* operation = nullptr;
    Component* target = nullptr;

    void operator()(const CallArgument& argument) const
    {
        // A call whose argument does not fit is dropped without a log line, unlike in Call.
        if (registration::Fits(operation->argument, argument))
            operation->invoke(*target, *operation, argument);
    }
};
} // namespace

CallbackList::Operation TypeRegistry::Bind(const OperationInfo& operation, Component& target)
{
    // Only the operation's address is kept, so its entry must outlive the binding.
    return CallbackList::Operation::Bind(&target, BoundOperation{&operation, &target});
}

bool TypeRegistry::Call(GameObject& object, std::string_view operation, const CallArgument& argument) const
{
    bool called = false;
    // By index: an operation may add components to its own object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (component.IsDestroyed())
            continue;
        // typeid on the reference gives the object's dynamic class. A component of an unregistered
        // class is passed over, even if its base is registered.
        const ComponentType* type = FindComponent(std::type_index(typeid(component)));
        const OperationInfo* op = type ? FindOperation(*type, operation) : nullptr;
        if (!op)
            continue;
        // Stops at the first misfit; matching components earlier in the list have already been
        // called.
        if (!registration::Fits(op->argument, argument)) {
            Debug::LogError("Operation '" + std::string(operation) + "' does not take that argument");
            return false;
        }
        op->invoke(component, *op, argument);
        called = true;
    }
    if (!called)
        Debug::LogError("No component of '" + object.name() + "' has an operation '" + std::string(operation) + "'");
    return called;
}

} // namespace engine
