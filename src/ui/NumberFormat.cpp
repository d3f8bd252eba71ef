#include "ui/NumberFormat.h"

#include <charconv>

namespace slowfire {

std::string FormatNumber(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

} // namespace slowfire
