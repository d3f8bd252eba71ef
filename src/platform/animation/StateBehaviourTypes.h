#pragma once
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/TypeName.h"
#include "platform/data/FieldPath.h"
#include "platform/data/LoadContext.h"
#include "platform/data/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class JsonValue;

// A state behaviour class that animator controllers name in their states.
struct StateBehaviourType {
    std::string name;
    std::type_index type;
    std::unique_ptr<StateMachineBehaviour> (*create)() = nullptr;
    std::unique_ptr<StateMachineBehaviour> (*clone)(const StateMachineBehaviour&) = nullptr;
    bool (*read)(StateMachineBehaviour&, const JsonValue&, LoadContext&, const FieldPath&) = nullptr;
    JsonValue (*write)(StateMachineBehaviour&) = nullptr;
};

// The state behaviour classes of one type registry, by class name.
class StateBehaviourTypes {
public:
    template <class T>
    void Add();
    const StateBehaviourType* Find(std::string_view name) const;
    const StateBehaviourType* Find(std::type_index type) const;

private:
    std::vector<std::unique_ptr<StateBehaviourType>> types_;
};

// Registers a state behaviour class under its class name, from a subsystem's registration
// function: AddStateBehaviour<FollowBehaviour>(types). The class needs a default and a copy
// constructor: every animator playing the controller gets its own copies.
template <class T>
void AddStateBehaviour(TypeRegistry& types)
{
    types.Extension<StateBehaviourTypes>().Add<T>();
}

template <class T>
void StateBehaviourTypes::Add()
{
    static_assert(std::is_base_of_v<StateMachineBehaviour, T> && std::is_copy_constructible_v<T>);
    if (Find(typeid(T)))
        return;
    auto type = std::make_unique<StateBehaviourType>(StateBehaviourType{TypeName<T>(), typeid(T)});
    type->create = []() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(); };
    type->clone = [](const StateMachineBehaviour& behaviour) -> std::unique_ptr<StateMachineBehaviour> {
        return std::make_unique<T>(static_cast<const T&>(behaviour));
    };
    type->read = [](StateMachineBehaviour& behaviour, const JsonValue& json, LoadContext& context,
                    const FieldPath& path) { return registration::ReadFields(static_cast<T&>(behaviour), json, context, path); };
    type->write = [](StateMachineBehaviour& behaviour) { return registration::WriteFields(static_cast<T&>(behaviour)); };
    types_.push_back(std::move(type));
}

} // namespace engine
