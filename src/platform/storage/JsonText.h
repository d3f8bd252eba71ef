#pragma once
#include <string>
#include <string_view>

namespace engine {

class JsonValue;

// Text to document; false on malformed text, a key given twice in one object or nesting
// deeper than 256 levels, with 'error' saying where ("line 3, column 7: ..."). Independent
// of the C locale.
bool ParseJson(std::string_view text, JsonValue& out, std::string& error);

// Document to text, keys in their stored order; numbers read back to the same value.
// 'indent' < 0 writes one line.
std::string WriteJson(const JsonValue& value, int indent = 2);

} // namespace engine
