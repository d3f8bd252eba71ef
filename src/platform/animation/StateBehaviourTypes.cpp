/*
 * Finds registered behaviour classes by a linear scan, by name for loading and by C++ type so that
 * Add can skip duplicates; null when none matches.
 */
#include "platform/animation/StateBehaviourTypes.h"

namespace engine {

const StateBehaviourType* StateBehaviourTypes::Find(std::string_view name) const
{
    for (const auto& type : types_)
        if (type->name == name)
            return type.get();
    return nullptr;
}

const StateBehaviourType* StateBehaviourTypes::Find(std::type_index type) const
{
    for (const auto& entry : types_)
        if (entry->type == type)
            return entry.get();
    return nullptr;
}

} // namespace engine
