/*
 * Formats and keeps the first fault of a load, leaving out the path part when there is none.
 */
#include "platform/data/LoadContext.h"

#include "platform/data/FieldPath.h"

namespace engine {

void LoadContext::Fail(const FieldPath* path, std::string_view what)
{
    if (failed())
        return;
    const std::string where = path ? path->ToString() : std::string();
    error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + std::string(what);
}

} // namespace engine
