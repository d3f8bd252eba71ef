/*
 * Extends the record's path to the field, element or element's field at fault and reports it to
 * the LoadContext. Fail does not interrupt the caller, so a check that cannot go on must return by
 * itself.
 */
#include "platform/data/FieldCheck.h"

#include "platform/data/LoadContext.h"

namespace engine {

void FieldCheck::Fail(std::string_view field, std::string_view what)
{
    const FieldPath at = path_.Child(field);
    context_.Fail(&at, what);
}

void FieldCheck::Fail(std::string_view field, int element, std::string_view what)
{
    const FieldPath list = path_.Child(field);
    const FieldPath at = list.Element(element);
    context_.Fail(&at, what);
}

void FieldCheck::Fail(std::string_view field, int element, std::string_view elementField, std::string_view what)
{
    const FieldPath list = path_.Child(field);
    const FieldPath entry = list.Element(element);
    const FieldPath at = entry.Child(elementField);
    context_.Fail(&at, what);
}

bool FieldCheck::failed() const { return context_.failed(); }

} // namespace engine
