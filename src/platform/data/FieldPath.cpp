/*
 * Builds the readable text of a path recursively, outermost segment first: weapons, 2 and magSize
 * give weapons[2].magSize.
 */
#include "platform/data/FieldPath.h"

namespace engine {

std::string FieldPath::ToString() const
{
    std::string head = parent ? parent->ToString() : std::string();
    if (index >= 0)
        return head + "[" + std::to_string(index) + "]";
    if (key.empty())
        return head;
    return head.empty() ? std::string(key) : head + "." + std::string(key);
}

} // namespace engine
