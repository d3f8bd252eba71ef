#pragma once
#include "platform/behavior/BehaviorTask.h"
#include "platform/behavior/BehaviorVariable.h"
#include "platform/core/TypeName.h"
#include "platform/data/FieldPath.h"
#include "platform/data/LoadContext.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/JsonValue.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// Binds a task's shared fields to a tree's variables by name. At load it only checks that
// each named variable exists with the field's type, failing the load with the field's path.
class VariableBinder {
public:
    VariableBinder(std::span<BehaviorVariable> variables, LoadContext* check, const FieldPath* path)
        : variables_(variables), check_(check), path_(path)
    {
    }

    template <class T>
    void Field(std::string_view name, T& value)
    {
        if constexpr (IsSharedVariable<T>::value)
            Bind(name, value);
    }

private:
    template <class T>
    void Bind(std::string_view field, SharedVariable<T>& shared);
    BehaviorVariable* Find(std::string_view name);

    std::span<BehaviorVariable> variables_;
    LoadContext* check_; // null when binding for real
    const FieldPath* path_;
};

// A task class that tree assets name.
struct TaskType {
    std::string name;
    std::type_index type;
    std::unique_ptr<BehaviorTask> (*create)() = nullptr;
    std::unique_ptr<BehaviorTask> (*clone)(const BehaviorTask&) = nullptr;
    bool (*read)(BehaviorTask&, const JsonValue&, LoadContext&, const FieldPath&) = nullptr;
    JsonValue (*write)(BehaviorTask&) = nullptr;
    void (*bind)(BehaviorTask&, VariableBinder&) = nullptr;
};

// The task classes of one type registry, by class name.
class TaskTypes {
public:
    template <class T>
    void Add();
    const TaskType* Find(std::string_view name) const;
    const TaskType* Find(std::type_index type) const;

private:
    std::vector<std::unique_ptr<TaskType>> types_;
};

// Registers a task class under its class name, from a subsystem's registration function:
//     AddTask<Strafe>(types);
// The class needs a default and a copy constructor (trees copy the asset's tasks).
template <class T>
void AddTask(TypeRegistry& types)
{
    types.Extension<TaskTypes>().Add<T>();
}

template <class T>
void VariableBinder::Bind(std::string_view field, SharedVariable<T>& shared)
{
    if (shared.name.empty())
        return;
    BehaviorVariable* variable = Find(shared.name);
    const bool fits = variable && variable->type == VariableTypeOf<T>();
    if (check_ && !fits) {
        const FieldPath at = path_->Child(field);
        check_->Fail(&at, variable ? "the tree's variable \"" + shared.name + "\" is not of this field's type"
                                   : "the tree has no variable \"" + shared.name + "\"");
    }
    if (!check_ && fits)
        shared.bound_ = variable;
}

template <class T>
void TaskTypes::Add()
{
    static_assert(std::is_base_of_v<BehaviorTask, T> && std::is_copy_constructible_v<T>);
    if (Find(typeid(T)))
        return;
    auto type = std::make_unique<TaskType>(TaskType{TypeName<T>(), typeid(T)});
    type->create = []() -> std::unique_ptr<BehaviorTask> { return std::make_unique<T>(); };
    type->clone = [](const BehaviorTask& task) -> std::unique_ptr<BehaviorTask> {
        return std::make_unique<T>(static_cast<const T&>(task));
    };
    type->read = [](BehaviorTask& task, const JsonValue& json, LoadContext& context, const FieldPath& path) {
        return registration::ReadFields(static_cast<T&>(task), json, context, path);
    };
    type->write = [](BehaviorTask& task) { return registration::WriteFields(static_cast<T&>(task)); };
    type->bind = [](BehaviorTask& task, VariableBinder& binder) {
        if constexpr (field_traits::Record<T>)
            static_cast<T&>(task).Reflect(binder);
    };
    types_.push_back(std::move(type));
}

} // namespace engine
