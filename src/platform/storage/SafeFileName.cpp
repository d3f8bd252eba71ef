/*
 * Checks a name against a list of refusals and returns the first reason as static text, which the
 * logging wrapper turns into a warning.
 */
#include "platform/storage/SafeFileName.h"

#include "platform/core/Log.h"

#include <string>

namespace engine {

const char* UnsafeFileNameReason(std::string_view name)
{
    if (name.empty())
        return "it is empty";
    if (name.size() > kMaxFileNameLength)
        return "it is too long";
    // Dots are refused anywhere in the name, so "a..b" fails too.
    if (name == "." || name.find("..") != std::string_view::npos)
        return "it contains \"..\"";
    for (const char c : name) {
        if (c == '/' || c == '\\')
            return "it contains a path separator";
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "it contains a control character";
    }
    return nullptr;
}

bool IsSafeFileName(std::string_view name)
{
    const char* fault = UnsafeFileNameReason(name);
    if (!fault)
        return true;
    const std::string shown(name.substr(0, 64));
    Debug::LogWarning("Refused the file name \"" + shown + "\": " + fault);
    return false;
}

} // namespace engine
