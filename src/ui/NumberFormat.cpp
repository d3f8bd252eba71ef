#include "ui/NumberFormat.h"

#include <charconv>

namespace slowfire {

// Fixed notation, as a reserve of 100000 reads on the HUD (not 1e+05).
std::string FormatNumber(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr);
    return std::string(buffer, result.ptr);
}

} // namespace slowfire
