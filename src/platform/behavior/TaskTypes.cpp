/*
 * Finds a tree's variables and the registered task classes by linear scans that give null when
 * nothing matches. The first match wins, so of two variables with one name only the earlier is
 * ever bound.
 */
#include "platform/behavior/TaskTypes.h"

namespace engine {

BehaviorVariable* VariableBinder::Find(std::string_view name)
{
    for (BehaviorVariable& variable : variables_)
        if (variable.name == name)
            return &variable;
    return nullptr;
}

const TaskType* TaskTypes::Find(std::string_view name) const
{
    for (const auto& type : types_)
        if (type->name == name)
            return type.get();
    return nullptr;
}

const TaskType* TaskTypes::Find(std::type_index type) const
{
    for (const auto& entry : types_)
        if (entry->type == type)
            return entry.get();
    return nullptr;
}

} // namespace engine
