/*
 * Splits the text of an enumerator list into names and pairs them by position with the
 * enumeration's values, for lookup in both directions. Both lookups are linear and stop at the
 * shorter of the two lists.
 */
#include "platform/data/EnumNames.h"

namespace engine {

namespace {
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}
} // namespace

EnumNames::EnumNames(const int64_t* values, size_t count, std::string_view list) : values_(values, values + count)
{
    // The list is the macro's stringified arguments: a literal that lives for the program.
    while (!list.empty()) {
        // "AR, SMG" yields "AR" and leaves " SMG", which is trimmed to "SMG"; with no comma left
        // the list becomes empty and the loop ends.
        const size_t comma = list.find(',');
        names_.push_back(Trimmed(list.substr(0, comma)));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
}

// Case matters, and value is untouched when the name is not found.
bool EnumNames::ValueOf(std::string_view name, int64_t& value) const
{
    for (size_t i = 0; i < names_.size() && i < values_.size(); ++i)
        if (names_[i] == name) {
            value = values_[i];
            return true;
        }
    return false;
}

// If two enumerators share a value, the one listed first gives the name.
std::string_view EnumNames::NameOf(int64_t value) const
{
    for (size_t i = 0; i < names_.size() && i < values_.size(); ++i)
        if (values_[i] == value)
            return names_[i];
    return {};
}

} // namespace engine
