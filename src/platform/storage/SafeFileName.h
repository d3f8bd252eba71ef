#pragma once
#include <string_view>

namespace engine {

// Longest file name accepted from data (a user name becomes a save file name).
constexpr size_t kMaxFileNameLength = 128;

// True for a plain file name that stays inside its folder: not empty, at most
// kMaxFileNameLength bytes, no path separator, no "..", no control character. False, with
// a logged warning naming it, otherwise.
bool IsSafeFileName(std::string_view name);
// Why 'name' would be refused, or null for a safe name; logs nothing.
const char* UnsafeFileNameReason(std::string_view name);

} // namespace engine
